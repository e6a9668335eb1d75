// Error numbers of the platform layer and the pending I/O result.
//
// Every failure is reported with the Windows system error number, on both
// backends (the posix backend translates errno), so that callers and the error
// texts of the suite see the same codes everywhere. One condition has a code
// of the suite's own: a full disk (Windows' ERROR_DISK_FULL and
// ERROR_HANDLE_DISK_FULL, posix ENOSPC and EDQUOT, and a write cut short on
// either) is kDiskFull, 101, whose error text is "Disk write error - no more
// space".
//
// The pending I/O result is the outcome of the most recent platform operation
// that touched a file or folder: 0 after a success, the error number after a
// failure. TakeIoResult() reads it and clears it.
#pragma once

namespace platform {

enum ErrorCode : int {
  kOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidData = 13,
  kInvalidDrive = 15,
  kCurrentDirectory = 16,
  kNotSameDevice = 17,
  kNoMoreFiles = 18,
  kWriteProtect = 19,
  kNotReady = 21,
  kSeekError = 25,
  kWriteFault = 29,
  kReadFault = 30,
  kGenFailure = 31,
  kSharingViolation = 32,
  kHandleEof = 38,
  kFileExists = 80,
  kInvalidParameter = 87,
  kDiskFull = 101,
  kInvalidName = 123,
  kDirNotEmpty = 145,
  kDirectoryNameInvalid = 267,
  kAlreadyExists = 183,
};

// Records the outcome of an operation (0 or an error number).
void SetIoResult(int code);
// The pending result, without clearing it.
int PeekIoResult();
// The pending result; clears it.
int TakeIoResult();
// Records the error as the pending result; false, for `return Fail(...)`.
bool Fail(int code);

}  // namespace platform
