// A view of the start of an open file, mapped into memory for reading and
// writing (mmap, or CreateFileMapping and MapViewOfFile). RAII: the view is
// unmapped when the object goes, and must go before its file is closed.
//
// What is written into the view reaches the system's file cache as a
// positioned write does, and positioned reads and writes of the same file
// see the view's bytes and it theirs (local files share one cache on both
// systems). A view never reaches beyond the end of the file: on Windows a
// larger mapping would grow the file. The file must not shrink below the
// view while it is mapped.
#pragma once
#include <cstdint>
#include <utility>

#include "platform/file.h"

namespace platform {

class MappedView {
 public:
  MappedView() = default;
  ~MappedView() { Unmap(); }
  MappedView(MappedView&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)), file_(other.file_) {}
  MappedView& operator=(MappedView&& other) noexcept {
    if (this != &other) {
      Unmap();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
      file_ = other.file_;
    }
    return *this;
  }
  MappedView(const MappedView&) = delete;
  MappedView& operator=(const MappedView&) = delete;

  // Maps the first `size` bytes (1 or more, at most the file's size) of a
  // file open for reading and writing, in place of any earlier view. False,
  // with nothing mapped, when the system refuses (no address space, a file
  // system without mappings); the pending I/O result is left alone, since a
  // refusal is no failure of the file.
  bool Map(File& file, int64_t size);
  void Unmap();

  uint8_t* data() const { return data_; }
  int64_t size() const { return size_; }

  // The `count` bytes at `offset` (inside the view), to be read or to be
  // written. Each is a transfer of the file as a positioned read or write
  // is, and the posix backend's fault gate counts it and may fail it: null
  // then, with the I/O result set (a write cut short is a full disk, as a
  // view takes a write whole or not at all).
  const uint8_t* ForReading(int64_t offset, int32_t count);
  uint8_t* ForWriting(int64_t offset, int32_t count);

  // Writes the view's changed bytes through to the disk (msync,
  // FlushViewOfFile), as File::Flush does for what was written positioned;
  // a file flushed to the disk needs both. Records the pending result.
  bool Flush();

 private:
  uint8_t* data_ = nullptr;
  int64_t size_ = 0;
  intptr_t file_ = -1;  // the mapped file's descriptor, for the posix fault gate
};

}  // namespace platform
