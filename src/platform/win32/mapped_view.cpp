// MappedView over a file-mapping object and a view of it. The mapping
// object is closed as soon as the view is made: the view keeps it alive.
#include "platform/mapped_view.h"

#include <cassert>

#include "platform/error_codes.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_errors.h"
#include "platform/win32/windows_api.h"

namespace platform {

bool MappedView::Map(File& file, int64_t size) {
  Unmap();
  if (size <= 0 || !file.is_open() || uint64_t(size) > SIZE_MAX) return false;
  // The mapping's size is the view's, never more than the file holds: a
  // larger mapping of a writable file would grow it.
  const auto handle = reinterpret_cast<HANDLE>(file.native_handle());
  win32::UniqueKernelHandle mapping(::CreateFileMappingA(handle, nullptr, PAGE_READWRITE, DWORD(uint64_t(size) >> 32),
                                                         DWORD(uint64_t(size) & 0xFFFFFFFFu), nullptr));
  if (!mapping.valid()) return false;
  void* at = ::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, SIZE_T(size));
  if (at == nullptr) return false;
  data_ = static_cast<uint8_t*>(at);
  size_ = size;
  return true;
}

void MappedView::Unmap() {
  if (data_ != nullptr) ::UnmapViewOfFile(data_);
  data_ = nullptr;
  size_ = 0;
}

const uint8_t* MappedView::ForReading(int64_t offset, [[maybe_unused]] int32_t count) {
  assert(offset >= 0 && offset + count <= size_);
  return data_ + offset;
}

uint8_t* MappedView::ForWriting(int64_t offset, [[maybe_unused]] int32_t count) {
  assert(offset >= 0 && offset + count <= size_);
  return data_ + offset;
}

bool MappedView::Flush() {
  if (data_ != nullptr && !::FlushViewOfFile(data_, SIZE_T(size_))) return Fail(win32::LastError());
  SetIoResult(kOk);
  return true;
}

}  // namespace platform
