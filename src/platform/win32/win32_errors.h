// Error numbers of the win32 backend: the Windows error of the failed call,
// with the few adjustments that make both backends report a condition alike
// (error_codes.h), recorded as the pending I/O result.
#pragma once
#include <string>

namespace platform::win32 {

// The thread's last error as a platform error number.
int LastError();

// The last error of a call on a path. A path on a drive letter that names no
// volume at all reports kInvalidDrive, where Windows says only that the path
// was not found.
int LastPathError(const std::string& path);

// Records the last error of a call on the path; false.
bool FailOnPath(const std::string& path);
// Records the outcome of a call on the path: kOk, or its last error.
bool DoneOnPath(bool ok, const std::string& path);

}  // namespace platform::win32
