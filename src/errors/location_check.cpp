// Drive and location checks, free space of a drive.
#include "errors/location_check.h"

#include <cctype>

#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/find_entry.h"
#include "support/paths.h"

namespace errors {
namespace {

constexpr int kFirstDeviceError = 150;
constexpr int kInvalidDrive = 151;
constexpr int kNoDiskette = 152;

char DriveLetterOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return char(std::toupper(static_cast<unsigned char>(path[0])));
  return 0;
}

// The drive a location names ("A:" for "A" or "A:\X"), or the current drive
// when it names none.
std::string DriveOf(const std::string& location) {
  std::string normal = support::NormalizeDir(location);
  if (DriveLetterOf(normal)) return normal.substr(0, 2);
  return platform::GetCurrentDir().substr(0, 2);
}

std::string DriveMessage(int code, const std::string& drive) {
  if (code == kInvalidDrive) return "Drive " + drive + " is invalid.";
  if (code == kNoDiskette) return "Drive " + drive + " has no diskette.";
  return "Drive " + drive + " is not formatted.";
}

// Puts back the current folder, and that of one other drive, as they were.
class CurrentFolders {
 public:
  explicit CurrentFolders(char other_drive) : saved_(platform::GetCurrentDir()) {
    if (other_drive && other_drive != DriveLetterOf(saved_) &&
        platform::SetCurrentDir(std::string(1, other_drive) + ":"))
      other_saved_ = platform::GetCurrentDir();
    platform::SetCurrentDir(saved_);
  }
  ~CurrentFolders() {
    if (!other_saved_.empty()) platform::SetCurrentDir(other_saved_);
    platform::SetCurrentDir(saved_);
  }
  CurrentFolders(const CurrentFolders&) = delete;
  CurrentFolders& operator=(const CurrentFolders&) = delete;

 private:
  std::string saved_;
  std::string other_saved_;
};

}  // namespace

int DeviceErrorNumber(int system_error) {
  if (system_error == platform::kInvalidDrive) return kInvalidDrive;
  if (system_error >= platform::kWriteProtect && system_error <= platform::kGenFailure)
    return system_error + (kFirstDeviceError - platform::kWriteProtect);
  return system_error;
}

int16_t CanEnterFolder(const std::string& location) {
  std::string folder = support::ParentDir(support::NormalizeDir(location));
  int result;
  {
    CurrentFolders keep(DriveLetterOf(folder));
    platform::TakeIoResult();
    platform::SetCurrentDir(folder);
    result = platform::TakeIoResult();
  }
  platform::TakeIoResult();
  return int16_t(result);
}

int16_t CheckLocation(bool& cancelled, const std::string& location, int /*reserved*/) {
  cancelled = false;
  support::SearchRecord record;
  int code = DeviceErrorNumber(support::FindFirstEntry(support::NormalizeDir(location) + "*.*", 63, record));
  support::FindCloseEntry(record);
  platform::TakeIoResult();
  if (code < kFirstDeviceError) {
    int16_t result = CanEnterFolder(location);
    if (result != 0) dialogs::BeepOkBox("Location " + location + " not found.", dialogs::kCentrePosition, 0);
    return result;
  }
  cancelled = dialogs::OkCancelBox(DriveMessage(code, DriveOf(location)), dialogs::kCentrePosition);
  return int16_t(code);
}

int64_t DriveFreeSpace(const std::string& path) {
  std::string where = !path.empty() && path.find(':') != std::string::npos ? path : platform::GetCurrentDir();
  char letter = DriveLetterOf(where);
  int64_t total = 0, free = 0;
  bool ok = letter && platform::GetDiskSize(std::string(1, letter) + ":\\", total, free);
  platform::TakeIoResult();
  // An invalid drive answers -1, whose magnitude is returned.
  return ok ? free : 1;
}

}  // namespace errors
