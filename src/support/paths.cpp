// Path and folder routines on DOS-style paths.
#include "support/paths.h"

#include <cctype>

#include "platform/error_codes.h"
#include "platform/file_system.h"

namespace support {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == ':'; }

// The drive letter a path names ("D:..."), or 0.
char DriveLetter(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return char(std::toupper(static_cast<unsigned char>(path[0])));
  return 0;
}

// Puts back the current drive and the current folder of one other drive as
// they were when it was made.
class CurrentFolderGuard {
 public:
  explicit CurrentFolderGuard(char other_drive) : saved_(platform::GetCurrentDir()) {
    if (other_drive && !saved_.empty() && DriveLetter(saved_) != other_drive &&
        platform::SetCurrentDir(std::string(1, other_drive) + ":")) {
      other_saved_ = platform::GetCurrentDir();
      platform::SetCurrentDir(saved_);
    }
  }
  ~CurrentFolderGuard() { Restore(); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  void Restore() {
    if (!other_saved_.empty()) platform::SetCurrentDir(other_saved_);
    if (!saved_.empty()) platform::SetCurrentDir(saved_);
  }
  std::string saved_;
  std::string other_saved_;
};

}  // namespace

std::string NormalizeDir(const std::string& path) {
  // A lone letter is a drive; AddBackslash then turns "X:" into "X:\\".
  if (path.size() == 1 && path[0] != '\\') return AddBackslash(path + ':');
  return AddBackslash(path);
}

std::string ParentDir(const std::string& path) {
  if (path.empty()) return "";
  size_t cut = path.find_last_of("\\:");
  if (cut == std::string::npos) return "";
  if (cut == 0) return path.substr(0, 1);
  if (path[cut] == ':') return path.substr(0, cut + 1);
  if (path[cut - 1] == ':') return path.substr(0, cut + 1);
  return path.substr(0, cut);
}

std::string AddBackslash(const std::string& path) {
  if (path.size() == 2 && path[1] == ':') return path + '\\';
  if (path.size() < 3 || path.back() == '\\') return path;
  return path + '\\';
}

std::string NameWithoutExt(const std::string& path) {
  size_t start = 0;
  for (size_t i = path.size(); i > 0; --i)
    if (IsSeparator(path[i - 1])) {
      start = i;
      break;
    }
  std::string name = path.substr(start, 260);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool DirExists(const std::string& path) {
  if (path.empty()) return false;
  if (path.back() == '\\' && !(path.size() <= 3 && path.size() >= 2 && path[1] == ':')) return false;
  // The answer is not an I/O error for whoever reads the pending result next.
  int pending = platform::PeekIoResult();
  bool entered;
  {
    CurrentFolderGuard guard(DriveLetter(path));
    entered = platform::SetCurrentDir(path);
  }
  platform::SetIoResult(pending);
  return entered;
}

std::string IntToDecimal(int32_t value) { return std::to_string(value); }

}  // namespace support
