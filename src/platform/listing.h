// Folder listing with an attribute mask.
//
// Entries whose attributes hold any of hidden, system, volume or directory
// that the mask does not hold are skipped. "." and ".." are listed in every
// folder but a drive's root, as on Windows. Names are matched against the
// pattern's last component case-insensitively, with the DOS wildcards * and ?
// ("*.*" matches every name).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

struct FoundEntry {
  std::string name;     // without folder
  int attributes = 0;   // file_system.h bits
  int64_t size = 0;
  int32_t dos_time = 0; // last write, DOS date-time
};

class Listing {
 public:
  Listing();
  ~Listing();
  Listing(Listing&&) noexcept;
  Listing& operator=(Listing&&) noexcept;

  // 0 and the first entry, or the error number (kFileNotFound or
  // kNoMoreFiles when nothing matches, kPathNotFound, kNotReady, ...).
  // When nothing is found the listing is already closed.
  int First(const std::string& pattern, int mask, FoundEntry& entry);
  // 0 and the next entry, or kNoMoreFiles.
  int Next(FoundEntry& entry);
  void Close();
  bool is_open() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
