// Test fixture support: a fresh host folder per test with DOS drives mapped
// into it, and a clean start of the platform and UI state.
#pragma once
#include <string>

namespace testing_support {

class TempDrives {
 public:
  // Maps each letter to its own empty host folder below a fresh temporary
  // folder; the first letter becomes the current drive at its root.
  explicit TempDrives(const std::string& letters = "C");
  ~TempDrives();
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;

  // Host path of a drive's root, or of a DOS-style relative path on it
  // ("TALLYMAT\\DISK1.EXE"; backslashes become slashes).
  std::string Host(char drive, const std::string& relative = "") const;
  const std::string& root() const { return root_; }

  // Writes and reads whole host files.
  static void WriteFile(const std::string& host, const std::string& bytes);
  static std::string ReadFile(const std::string& host);
  static bool Exists(const std::string& host);

 private:
  std::string root_;
  std::string letters_;
};

}  // namespace testing_support
