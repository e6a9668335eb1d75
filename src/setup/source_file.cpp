// A file the copier reads from.
#include "setup/source_file.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "platform/file_system.h"
#include "setup/file_copier.h"

namespace setup {

#ifdef TM_TEST_SEAMS
namespace {
struct UnreadableByte {
  std::string path;
  int64_t offset = 0;
};
UnreadableByte& Unreadable() {
  static UnreadableByte unreadable;
  return unreadable;
}
}  // namespace

void SetUnreadableByte(const std::string& path, int64_t offset) { Unreadable() = {path, offset}; }
#endif

SourceFile::SourceFile(const std::string& path)
    : path_(path),
      listed_size_(ListedSize(path)),
      attributes_(platform::GetAttributes(path)),
      file_(platform::File::Open(path, platform::Access::kRead)) {}

int32_t SourceFile::ReadFile(int64_t offset, char* buffer, int32_t count) {
#ifdef TM_TEST_SEAMS
  const UnreadableByte& bad = Unreadable();
  if (bad.path == path_ && bad.offset >= offset && bad.offset < offset + count) return -1;
#endif
  return file_.ReadAt(offset, buffer, count);
}

bool SourceFile::Refill(int64_t offset, int32_t count) {
  if (block_.empty()) block_.resize(kReadBlock);
  const int64_t block_end = block_at_ + block_bytes_;
  int32_t kept = 0;
  if (offset >= block_at_ && offset < block_end) {
    kept = int32_t(block_end - offset);
    std::memmove(block_.data(), block_.data() + (offset - block_at_), size_t(kept));
  }
  block_at_ = offset;
  block_bytes_ = kept;
  int32_t got = ReadFile(offset + kept, block_.data() + kept, kReadBlock - kept);
  // Only the bytes asked may fail the read.
  if (got < 0) got = ReadFile(offset + kept, block_.data() + kept, count - kept);
  if (got < 0) return false;
  block_bytes_ = kept + got;
  return true;
}

int32_t SourceFile::Fetch(int64_t offset, int32_t count, const char*& bytes) {
  assert(count >= 0 && count <= kReadBlock && offset >= 0);
  bool inside = offset >= block_at_ && offset + count <= block_at_ + block_bytes_;
  if (!inside && !Refill(offset, count)) return -1;
  bytes = block_.data() + (offset - block_at_);
  return std::min<int32_t>(count, int32_t(block_at_ + block_bytes_ - offset));
}

int32_t SourceFile::Read(int64_t offset, void* buffer, int32_t count) {
  int32_t done = 0;
  while (done < count) {
    const char* bytes = nullptr;
    int32_t got = Fetch(offset + done, std::min(count - done, kReadBlock), bytes);
    if (got <= 0) return got < 0 ? -1 : done;
    std::memcpy(static_cast<char*>(buffer) + done, bytes, size_t(got));
    done += got;
  }
  return done;
}

int32_t SourceFile::DosDateTime() {
  if (!date_read_) {
    date_ = file_.GetDosDateTime();
    date_read_ = true;
  }
  return date_;
}

}  // namespace setup
