// MappedView over mmap: a shared mapping of the file's descriptor.
#include "platform/mapped_view.h"

#include <sys/mman.h>

#include <cerrno>

#include "platform/error_codes.h"
#include "platform/posix/dos_paths.h"
#include "platform/posix/test_support.h"

namespace platform {
namespace {

bool refuse_mappings = false;

}  // namespace

namespace posix {
void RefuseMappings(bool refuse) { refuse_mappings = refuse; }
}  // namespace posix

bool MappedView::Map(File& file, int64_t size) {
  Unmap();
  if (refuse_mappings || size <= 0 || !file.is_open() || uint64_t(size) > SIZE_MAX) return false;
  void* at = ::mmap(nullptr, size_t(size), PROT_READ | PROT_WRITE, MAP_SHARED, int(file.native_handle()), 0);
  if (at == MAP_FAILED) return false;
  data_ = static_cast<uint8_t*>(at);
  size_ = size;
  return true;
}

void MappedView::Unmap() {
  if (data_ != nullptr) ::munmap(data_, size_t(size_));
  data_ = nullptr;
  size_ = 0;
}

bool MappedView::Flush() {
  if (data_ != nullptr && ::msync(data_, size_t(size_), MS_SYNC) != 0) return Fail(posix::ErrorFromErrno(errno));
  SetIoResult(kOk);
  return true;
}

}  // namespace platform
