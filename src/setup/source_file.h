// A file the copier reads from: what the copier asks of it before a copy
// (its listed size, its attributes) and its bytes, read in blocks.
//
// A copy of a single file opens one for the call. A package part is opened
// once for all its entries (setup/package_reader.h): its listing, its
// attributes and its date cannot change between them, and its headers and
// data are read front to back out of the same blocks, so a small entry
// costs no read of its own.
//
// Reads fill a block of kReadBlock bytes at a time. A block read that fails
// is tried again for just the bytes asked, so that a fault behind them (a bad
// sector in the next entry, say) fails only the read that reaches it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace setup {

constexpr int32_t kReadBlock = 64 * 1024;

class SourceFile {
 public:
  // Lists the file (every attribute listed), reads its attributes and opens
  // it for reading; each step's outcome is kept for the copier to ask.
  explicit SourceFile(const std::string& path);
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  const std::string& path() const { return path_; }
  // The size the listing gave, or -1 when the file cannot be listed.
  int64_t listed_size() const { return listed_size_; }
  // Attribute bits, or -1 when they cannot be read.
  int attributes() const { return attributes_; }
  bool is_open() const { return file_.is_open(); }

  // Up to `count` bytes (at most kReadBlock) at `offset`: fewer only at the
  // end of the file. `bytes` points at them until the next call. -1 when
  // the read fails.
  int32_t Fetch(int64_t offset, int32_t count, const char*& bytes);
  // The same bytes copied into `buffer`; -1 when the read fails, or the
  // file could not be opened.
  int32_t Read(int64_t offset, void* buffer, int32_t count);
  // The file's own last-write time as a DOS date-time, -1 when it cannot be
  // read; read through the open handle once.
  int32_t DosDateTime();

 private:
  // Refills the block so that it starts at `offset`, keeping what it
  // already holds from there on. False when the read fails.
  bool Refill(int64_t offset, int32_t count);
  int32_t ReadFile(int64_t offset, char* buffer, int32_t count);

  std::string path_;
  int64_t listed_size_ = -1;
  int attributes_ = -1;
  platform::File file_;
  std::vector<char> block_;
  int64_t block_at_ = 0;     // file offset of block_[0]
  int32_t block_bytes_ = 0;  // bytes of block_ that hold file data
  bool date_read_ = false;
  int32_t date_ = -1;
};

#ifdef TM_TEST_SEAMS
// Test builds only: every read of a source at `path` whose span covers byte
// `offset` of it fails, as a read across a bad sector does ("" clears).
void SetUnreadableByte(const std::string& path, int64_t offset);
#endif

}  // namespace setup
