// MappedView over mmap: a shared mapping of the file's descriptor.
#include "platform/mapped_view.h"

#include <sys/mman.h>

#include <cassert>
#include <cerrno>

#include "platform/error_codes.h"
#include "platform/posix/dos_paths.h"
#include "platform/posix/fault_gate.h"
#include "platform/posix/test_support.h"

namespace platform {
namespace {

using posix::faults::Effect;
using posix::faults::Op;

bool refuse_mappings = false;

}  // namespace

namespace posix {
void RefuseMappings(bool refuse) { refuse_mappings = refuse; }
}  // namespace posix

bool MappedView::Map(File& file, int64_t size) {
  Unmap();
  if (refuse_mappings || size <= 0 || !file.is_open() || uint64_t(size) > SIZE_MAX) return false;
  // The gate's failure here is a refusal, as the host's would be.
  if (posix::faults::EnterHandle(Op::kMap, Effect::kReads, int(file.native_handle())) != 0) return false;
  void* at = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, int(file.native_handle()), 0);
  if (at == MAP_FAILED) return false;
  data_ = static_cast<uint8_t*>(at);
  size_ = size;
  file_ = file.native_handle();
  return true;
}

void MappedView::Unmap() {
  if (data_ != nullptr) ::munmap(data_, size_t(size_));
  data_ = nullptr;
  size_ = 0;
}

const uint8_t* MappedView::ForReading(int64_t offset, int32_t count) {
  assert(data_ != nullptr && offset >= 0 && offset + count <= size_);
  // Memory gives every byte asked: a short read is read on, as File's are.
  if (int error = posix::faults::EnterTransfer(Op::kRead, int(file_), count)) return Fail(error), nullptr;
  return data_ + offset;
}

uint8_t* MappedView::ForWriting(int64_t offset, int32_t count) {
  assert(data_ != nullptr && offset >= 0 && offset + count <= size_);
  int32_t allowed = count;
  if (int error = posix::faults::EnterTransfer(Op::kWrite, int(file_), allowed)) return Fail(error), nullptr;
  if (allowed < count) return Fail(kDiskFull), nullptr;
  return data_ + offset;
}

// The flush passes the gate as a change; the file counts as flushed for a
// power loss only when File::Flush has also written what went positioned.
bool MappedView::Flush() {
  if (data_ == nullptr) return SetIoResult(kOk), true;
  if (int error = posix::faults::EnterHandle(Op::kFlush, Effect::kChanges, int(file_))) return Fail(error);
  if (::msync(data_, size_t(size_), MS_SYNC) != 0) return Fail(posix::ErrorFromErrno(errno));
  SetIoResult(kOk);
  return true;
}

}  // namespace platform
