// File over a host file descriptor.
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_time.h"
#include "platform/error_codes.h"
#include "platform/posix/attributes.h"
#include "platform/posix/dos_paths.h"
#include "platform/posix/fault_gate.h"

namespace platform {
namespace {

using posix::faults::Effect;
using posix::faults::Op;

// Maps the host's errno to an error number and records it with Fail, so it must run straight after
// the failing call, before anything else can change errno.
bool FailErrno() { return Fail(posix::ErrorFromErrno(errno)); }

// Resolves a path for opening; a folder or a missing folder is an error.
// `read_only`: a read-only file is there (root ignores permission bits, so
// a read-only file must be refused for writing here).
bool ResolveFile(const std::string& path, std::string& host, bool& read_only) {
  posix::Resolved r = posix::Resolve(path);
  if (r.error) return Fail(r.error);
  if (r.is_root) return Fail(kAccessDenied);
  host = r.host;
  // A path that names nothing yet is not read-only, which lets CreateDescriptor make the file.
  read_only = r.found && posix::IsReadOnly(r.entry);
  return true;
}

// The -1 offset makes ReadWhole use read, which moves the file position, and not pread.
constexpr int64_t kAtPosition = -1;

// Reads `count` bytes at `offset` (at the file position for kAtPosition).
// A host read that gives part of what was asked before the end of the file
// (a signal, a network share, the fault gate's short read) is continued, so
// that callers see fewer bytes than asked only at the end of the file, as
// ReadFile gives them on Windows.
int32_t ReadWhole(int fd, void* buffer, int32_t count, int64_t offset) {
  int32_t total = 0;
  while (total < count) {
    // The gate may lower `want`. With a short-read plan and count 100, the first round asks for 50
    // and gets 50, and the next round, which the plan no longer singles out, asks for the other
    // 50.
    int32_t want = count - total;
    // Each round is a separate gated read, so one call can add several reads to the tally and can
    // fail part way.
    if (int error = posix::faults::EnterTransfer(Op::kRead, fd, want)) return Fail(error), -1;
    char* into = static_cast<char*>(buffer) + total;
    // pread leaves the file position alone, so its offset moves on by `total` each round, while
    // read advances the position itself.
    const ssize_t n = offset == kAtPosition ? ::read(fd, into, size_t(want))
                                            : ::pread(fd, into, size_t(want), off_t(offset + total));
    // A retry goes back through the gate and so counts as another read.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FailErrno(), -1;
    // Zero bytes means the end of the file: the bytes read so far are returned with kOk, possibly
    // fewer than asked.
    if (n == 0) break;
    total += int32_t(n);
  }
  SetIoResult(kOk);
  return total;
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept : handle_(other.handle_), path_(std::move(other.path_)) {
  // With the handle left invalid, the moved-from file's destructor and Close do nothing.
  other.handle_ = kInvalid;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    // The descriptor already held is closed first, or it would leak when it is overwritten.
    Close();
    handle_ = other.handle_;
    path_ = std::move(other.path_);
    other.handle_ = kInvalid;
  }
  return *this;
}

File File::Open(const std::string& path, Access access) {
  std::string host;
  bool read_only = false;
  if (!ResolveFile(path, host, read_only)) return File();
  // The gate runs before the read-only refusal, so a refused open still counts and can be the one
  // a fault plan fails.
  if (int error = posix::faults::Enter(Op::kOpen, Effect::kReads, host)) {
    Fail(error);
    return File();
  }
  if (access == Access::kReadWrite && read_only) {
    Fail(kAccessDenied);
    return File();
  }
  int fd = ::open(host.c_str(), (access == Access::kRead ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  struct stat st;
  // Opening a folder with O_RDONLY succeeds on the host, so a folder is caught here and refused
  // with kAccessDenied. fstat runs only on a valid descriptor, so a failed open keeps its errno
  // for the next check.
  if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    Fail(kAccessDenied);
    return File();
  }
  if (fd < 0) {
    FailErrno();
    return File();
  }
  SetIoResult(kOk);
  return File(fd, path);
}

// The descriptor of a created file, or -1 (the pending result says why).
static int CreateDescriptor(const std::string& path, int flags) {
  std::string host;
  bool read_only = false;
  if (!ResolveFile(path, host, read_only)) return -1;
  // Create counts as a change, so it can be a crash point, and the gate tells the power-loss
  // journal about the path before it is created or truncated.
  if (int error = posix::faults::Enter(Op::kCreate, Effect::kChanges, host)) return Fail(error), -1;
  if (read_only) return Fail(kAccessDenied), -1;
  // The host's umask still trims the 0666 mode.
  int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | flags, 0666);
  if (fd < 0) return FailErrno(), -1;
  SetIoResult(kOk);
  return fd;
}

File File::Create(const std::string& path) {
  // O_TRUNC empties a file that already exists.
  int fd = CreateDescriptor(path, O_TRUNC);
  return fd < 0 ? File() : File(fd, path);
}

File File::CreateNew(const std::string& path) {
  // O_EXCL makes the open fail when the name already exists.
  int fd = CreateDescriptor(path, O_EXCL);
  return fd < 0 ? File() : File(fd, path);
}

int32_t File::Read(void* buffer, int32_t count) { return ReadWhole(int(handle_), buffer, count, kAtPosition); }

int32_t File::Write(const void* buffer, int32_t count) {
  // The gate can lower `allowed`: halved by a short-write plan, or cut to what a byte budget has
  // left.
  int32_t allowed = count;
  if (int error = posix::faults::EnterTransfer(Op::kWrite, int(handle_), allowed)) return Fail(error), -1;
  ssize_t n = ::write(int(handle_), buffer, size_t(allowed));
  if (n < 0) return FailErrno(), -1;
  // Any shortfall is reported as kDiskFull. For example, with 40 bytes of budget left, a write of
  // 100 writes 40, returns 40 and leaves kDiskFull pending. Writes are not continued as reads are.
  SetIoResult(n < count ? kDiskFull : kOk);
  return int32_t(n);
}

int32_t File::ReadAt(int64_t offset, void* buffer, int32_t count) {
  return ReadWhole(int(handle_), buffer, count, offset);
}

int32_t File::WriteAt(int64_t offset, const void* buffer, int32_t count) {
  int32_t allowed = count;
  if (int error = posix::faults::EnterTransfer(Op::kWrite, int(handle_), allowed)) return Fail(error), -1;
  // Like Write, but at `offset`, without moving the file position.
  ssize_t n = ::pwrite(int(handle_), buffer, size_t(allowed), off_t(offset));
  if (n < 0) return FailErrno(), -1;
  SetIoResult(n < count ? kDiskFull : kOk);
  return int32_t(n);
}

bool File::Seek(int64_t offset) {
  // Seeks do not pass the gate, so they are never counted or failed by a plan.
  if (::lseek(int(handle_), off_t(offset), SEEK_SET) < 0) return FailErrno();
  SetIoResult(kOk);
  return true;
}

int64_t File::SeekToEnd() {
  off_t pos = ::lseek(int(handle_), 0, SEEK_END);
  if (pos < 0) return FailErrno(), -1;
  SetIoResult(kOk);
  return pos;
}

int64_t File::Size() {
  // Asking for the size is gated as an attributes read.
  if (int error = posix::faults::EnterHandle(Op::kAttributes, Effect::kReads, int(handle_))) return Fail(error), -1;
  struct stat st;
  if (fstat(int(handle_), &st) != 0) return FailErrno(), -1;
  SetIoResult(kOk);
  return st.st_size;
}

bool File::Truncate(int64_t size) {
  // Truncation is a change, so it can be a crash point, and while power loss is recorded the file
  // is marked changed first.
  if (int error = posix::faults::EnterHandle(Op::kTruncate, Effect::kChanges, int(handle_))) return Fail(error);
  if (ftruncate(int(handle_), off_t(size)) != 0) return FailErrno();
  SetIoResult(kOk);
  return true;
}

bool File::Flush() {
  if (int error = posix::faults::EnterHandle(Op::kFlush, Effect::kChanges, int(handle_))) return Fail(error);
  if (::fsync(int(handle_)) != 0) return FailErrno();
  // The journal records the file as flushed only after fsync has succeeded.
  posix::faults::AfterFlush(int(handle_));
  SetIoResult(kOk);
  return true;
}

int32_t File::GetDosDateTime() {
  if (int error = posix::faults::EnterHandle(Op::kDates, Effect::kReads, int(handle_))) return Fail(error), -1;
  struct stat st;
  if (fstat(int(handle_), &st) != 0) return FailErrno(), -1;
  SetIoResult(kOk);
  return ToDosDateTime(st.st_mtime);
}

bool File::SetDosDateTime(uint32_t value) {
  if (int error = posix::faults::EnterHandle(Op::kDates, Effect::kChanges, int(handle_))) return Fail(error);
  struct timespec times[2];
  // Both the access time and the modification time get the DOS value, with whole seconds only.
  times[0].tv_sec = times[1].tv_sec = FromDosDateTime(value);
  times[0].tv_nsec = times[1].tv_nsec = 0;
  if (futimens(int(handle_), times) != 0) return FailErrno();
  SetIoResult(kOk);
  return true;
}

bool File::Close() {
  if (handle_ == kInvalid) return true;
  int rc = ::close(int(handle_));
  // The handle is cleared even when close fails, so a second Close returns true and closes
  // nothing.
  handle_ = kInvalid;
  if (rc != 0) return FailErrno();
  return true;
}

}  // namespace platform
