// File over a Windows file handle (CreateFileA and friends).
//
// Files are shared for reading, writing and deleting, as host files are on
// the posix backend: the suite opens one file more than once and renames
// over files that are still open.
#include "platform/file.h"

#include "platform/dos_time.h"
#include "platform/error_codes.h"
#include "platform/win32/file_times.h"
#include "platform/win32/win32_errors.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Windows refuses to write a read-only file, but Wine running as root does
// not, as root ignores the permission bits Wine keeps the attribute in.
bool IsReadOnlyFile(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
         !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens or creates; the handle as stored in File, or -1 with the pending
// result set.
intptr_t OpenHandle(const std::string& path, DWORD access, DWORD disposition) {
  if ((access & GENERIC_WRITE) && IsReadOnlyFile(path)) return Fail(kAccessDenied), -1;
  HANDLE h = ::CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return win32::FailOnPath(path), -1;
  SetIoResult(kOk);
  return reinterpret_cast<intptr_t>(h);
}

bool Done(bool ok) {
  if (!ok) return Fail(win32::LastError());
  SetIoResult(kOk);
  return true;
}

OVERLAPPED At(int64_t offset) {
  OVERLAPPED at{};
  at.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
  at.OffsetHigh = DWORD(uint64_t(offset) >> 32);
  return at;
}

bool GetPosition(HANDLE h, LARGE_INTEGER& position) {
  LARGE_INTEGER zero{};
  return ::SetFilePointerEx(h, zero, &position, FILE_CURRENT) != 0;
}

bool SetPosition(HANDLE h, LARGE_INTEGER position) {
  return ::SetFilePointerEx(h, position, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
  other.handle_ = kInvalid;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = kInvalid;
  }
  return *this;
}

File File::Open(const std::string& path, Access access) {
  DWORD rights = access == Access::kRead ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  intptr_t h = OpenHandle(path, rights, OPEN_EXISTING);
  return h == kInvalid ? File() : File(h, path);
}

File File::Create(const std::string& path) {
  intptr_t h = OpenHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
  return h == kInvalid ? File() : File(h, path);
}

File File::CreateNew(const std::string& path) {
  intptr_t h = OpenHandle(path, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
  return h == kInvalid ? File() : File(h, path);
}

int32_t File::Read(void* buffer, int32_t count) {
  DWORD done = 0;
  if (!::ReadFile(AsHandle(handle_), buffer, DWORD(count), &done, nullptr)) return Done(false), -1;
  SetIoResult(kOk);
  return int32_t(done);
}

int32_t File::Write(const void* buffer, int32_t count) {
  DWORD done = 0;
  if (!::WriteFile(AsHandle(handle_), buffer, DWORD(count), &done, nullptr)) return Done(false), -1;
  SetIoResult(int32_t(done) < count ? kDiskFull : kOk);
  return int32_t(done);
}

// A transfer with an offset moves the position of a synchronous handle to
// its end, so the position is put back: callers mix these with Read/Seek.
int32_t File::ReadAt(int64_t offset, void* buffer, int32_t count) {
  HANDLE h = AsHandle(handle_);
  LARGE_INTEGER position;
  if (!GetPosition(h, position)) return Done(false), -1;
  OVERLAPPED at = At(offset);
  DWORD done = 0;
  bool ok = ::ReadFile(h, buffer, DWORD(count), &done, &at) != 0;
  // Reading at or past the end is not an error: nothing is read.
  if (!ok && ::GetLastError() == ERROR_HANDLE_EOF) ok = true, done = 0;
  int error = ok ? kOk : win32::LastError();
  SetPosition(h, position);
  if (!ok) return Fail(error), -1;
  SetIoResult(kOk);
  return int32_t(done);
}

int32_t File::WriteAt(int64_t offset, const void* buffer, int32_t count) {
  HANDLE h = AsHandle(handle_);
  LARGE_INTEGER position;
  if (!GetPosition(h, position)) return Done(false), -1;
  OVERLAPPED at = At(offset);
  DWORD done = 0;
  bool ok = ::WriteFile(h, buffer, DWORD(count), &done, &at) != 0;
  int error = ok ? kOk : win32::LastError();
  SetPosition(h, position);
  if (!ok) return Fail(error), -1;
  SetIoResult(int32_t(done) < count ? kDiskFull : kOk);
  return int32_t(done);
}

bool File::Seek(int64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return Done(SetPosition(AsHandle(handle_), to));
}

int64_t File::SeekToEnd() {
  LARGE_INTEGER zero{}, end;
  if (!::SetFilePointerEx(AsHandle(handle_), zero, &end, FILE_END)) return Done(false), -1;
  SetIoResult(kOk);
  return end.QuadPart;
}

int64_t File::Size() {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(AsHandle(handle_), &size)) return Done(false), -1;
  SetIoResult(kOk);
  return size.QuadPart;
}

// SetEndOfFile cuts at the position; the caller's position is kept.
bool File::Truncate(int64_t size) {
  HANDLE h = AsHandle(handle_);
  LARGE_INTEGER position, to;
  to.QuadPart = size;
  if (!GetPosition(h, position) || !SetPosition(h, to)) return Done(false);
  bool ok = ::SetEndOfFile(h) != 0;
  int error = ok ? kOk : win32::LastError();
  SetPosition(h, position);
  if (!ok) return Fail(error);
  SetIoResult(kOk);
  return true;
}

bool File::Flush() { return Done(::FlushFileBuffers(AsHandle(handle_)) != 0); }

int32_t File::GetDosDateTime() {
  FILETIME written;
  if (!::GetFileTime(AsHandle(handle_), nullptr, nullptr, &written)) return Done(false), -1;
  SetIoResult(kOk);
  return ToDosDateTime(win32::TimeFromFileTime(written));
}

bool File::SetDosDateTime(uint32_t value) {
  FILETIME written = win32::FileTimeFromTime(FromDosDateTime(value));
  return Done(::SetFileTime(AsHandle(handle_), nullptr, nullptr, &written) != 0);
}

bool File::Close() {
  if (handle_ == kInvalid) return true;
  bool ok = ::CloseHandle(AsHandle(handle_)) != 0;
  handle_ = kInvalid;
  return ok || Done(false);
}

}  // namespace platform
