// Windows errors to platform error numbers.
#include "platform/win32/win32_errors.h"

#include <cctype>

#include "platform/error_codes.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

int LastError() {
  DWORD error = ::GetLastError();
  switch (error) {
    case ERROR_NEGATIVE_SEEK: return kInvalidParameter;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kDiskFull;
    case ERROR_SUCCESS: return kGenFailure;  // a failed call always reports a failure
    default: return int(error);
  }
}

int LastPathError(const std::string& path) {
  int error = LastError();
  if (error != kPathNotFound && error != kFileNotFound) return error;
  if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return error;
  char root[] = {path[0], ':', '\\', '\0'};
  return ::GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR ? kInvalidDrive : error;
}

bool FailOnPath(const std::string& path) { return Fail(LastPathError(path)); }

bool DoneOnPath(bool ok, const std::string& path) {
  if (!ok) return FailOnPath(path);
  SetIoResult(kOk);
  return true;
}

}  // namespace platform::win32
