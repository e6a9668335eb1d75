// The file copier.
#include "setup/file_copier.h"

#include <algorithm>
#include <vector>

#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/crc32.h"
#include "setup/setup_state.h"
#include "setup/source_file.h"
#include "setup/wizard_texts.h"
#include "support/find_entry.h"
#include "ui/application.h"

namespace setup {

CopyFailure FailedCopy;

namespace {

constexpr int kKeepSourceAttributes = -1;

int read_back_scopes = 0;

#ifdef TM_TEST_SEAMS
std::function<void(const std::string&)>& BeforeReadBack() {
  static std::function<void(const std::string&)> hook;
  return hook;
}
#endif

// One copy: where from, how much, and how the target is to be stamped.
struct Span {
  int32_t offset;
  int64_t count;
  uint32_t date;
  bool append;
  int attributes;
  bool replaces;  // a file of the target's name may be there
};

// Opens the target: for appending when asked and possible, else created.
platform::File OpenTarget(const std::string& target, bool append) {
  if (append) {
    platform::File file = platform::File::Open(target, platform::Access::kReadWrite);
    if (file.is_open() && file.SeekToEnd() >= 0) return file;
  }
  return platform::File::Create(target);
}

// The target's writes, gathered into blocks of kWriteBlock bytes: a copy is
// counted and pumped chunk by chunk, but reaches the file a block at a time,
// in a sixteenth of the writes. What a block holds at a Cancel or a failure
// goes with the file it was to be written to.
class TargetBlocks {
 public:
  explicit TargetBlocks(platform::File& file) : file_(file) { block_.reserve(kWriteBlock); }
  // Adds bytes, writing the block out when it is full. False when a write
  // fails or is short.
  bool Add(const char* bytes, int32_t count) {
    block_.insert(block_.end(), bytes, bytes + count);
    return block_.size() < size_t(kWriteBlock) || Flush();
  }
  // Writes what the block holds. False when the write fails or is short.
  bool Flush() {
    const int32_t held = int32_t(block_.size());
    const bool written = held == 0 || file_.Write(block_.data(), held) == held;
    block_.clear();
    return written;
  }

 private:
  platform::File& file_;
  std::vector<char> block_;
};

// Copies `count` bytes from `offset` in chunks, adding each chunk to the
// CRC and the count in `check`; the result code of the loop. The queue is
// pumped after each chunk, whatever size the source's reads and the
// target's writes; a complete copy is all written when the loop returns.
int CopyChunks(SourceFile& source, int64_t offset, platform::File& target, int64_t count, CopyCheck& check) {
  TargetBlocks blocks(target);
  for (;;) {
    int32_t want = int32_t(std::min<int64_t>(count - check.copied, kCopyChunk));
    const char* bytes = nullptr;
    int32_t got = source.Fetch(offset + check.copied, want, bytes);
    if (got < 0) return kReadFailed;
    if (got > 0 && !blocks.Add(bytes, got)) return kWriteFailed;
    check.crc = Crc32(check.crc, bytes, size_t(got));
    check.copied += got;
    ui::ProcessMessages();
    if (CancelFlag) return kSourceUnusable;
    if (got < kCopyChunk || check.copied >= count) return blocks.Flush() ? kCopied : kWriteFailed;
  }
}

// A copy that is whole is kCopied, unless the package lists other bytes.
int CheckedResult(const CopyCheck& check, int64_t count) {
  if (!check.expected) return kCopied;
  return check.copied == count && check.crc == *check.expected ? kCopied : kDamaged;
}

// The date for the target: the given one, else the source's (-1: none).
int64_t TargetDate(SourceFile& source, uint32_t date) {
  if (date != 0) return date;
  int32_t own = source.DosDateTime();
  return own == -1 ? -1 : int64_t(uint32_t(own));
}

// Where a copy is written until it is complete: the target itself when
// appending, else the temporary name in the target's folder.
std::string WrittenPath(const std::string& target, bool append) {
  return append ? target : target.substr(0, target.find_last_of("\\:") + 1) + kCopyTemporaryName;
}

// The read-back of a complete copy, when one is asked for.
int ReadBackResult(const std::string& written, const CopyCheck& check) {
#ifdef TM_TEST_SEAMS
  if (BeforeReadBack()) BeforeReadBack()(written);
#endif
  if (ReadBackMatches(written, check.copied, check.crc)) return kCopied;
  return CancelFlag ? kSourceUnusable : kReadBackDiffers;
}

// A copy that is to take the name of a file already there goes to the disk
// first: else a power loss after the rename could leave neither the old
// file nor the new one. A flush per new file would cost an installation
// dearly, and buy nothing a rerun does not.
bool FlushedIfReplacing(platform::File& target, const std::string& written, const std::string& target_path,
                        bool replaces) {
  return !replaces || written == target_path || target.Flush();
}

bool TargetThere(const std::string& target) {
  const bool there = platform::FileExists(target);
  platform::TakeIoResult();  // a name not there is no failure of the copy
  return there;
}

// Opens the target, copies the span, checks it, stamps the date, puts the
// copy in place and then gives it the attributes. On failure deletes what
// this call wrote: the temporary file, or the appended target.
int Transfer(SourceFile& source, const std::string& target_path, const Span& span, CopyCheck& check) {
  const std::string written = WrittenPath(target_path, span.append);
  int result = kCopied;
  platform::File target;
  if (!source.is_open()) {
    result = kSourceUnusable;
  } else if (target = OpenTarget(written, span.append); !target.is_open()) {
    result = kTargetUnusable;
  } else {
    result = CopyChunks(source, std::max<int64_t>(span.offset, 0), target, span.count, check);
    if (result == kCopied) result = CheckedResult(check, span.count);
  }
  if (result == kCopied) {
    int64_t stamp = TargetDate(source, span.date);
    if (stamp < 0) result = kNoDate;
    else target.SetDosDateTime(uint32_t(stamp));
  }
  if (result == kCopied && !FlushedIfReplacing(target, written, target_path, span.replaces)) result = kWriteFailed;
  bool target_opened = target.is_open();
  // A close that fails may have lost what was written last.
  if (!target.Close() && result == kCopied) result = kWriteFailed;
  if (result == kCopied && !span.append && ReadBackCopies::active()) result = ReadBackResult(written, check);
  if (result == kCopied && written != target_path && !platform::ReplaceFile(written, target_path))
    result = kTargetUnusable;
  // The date went on through the handle; the attributes come last, so a
  // read-only target is complete before it becomes read-only.
  if (result == kCopied) platform::SetAttributes(target_path, span.attributes);
  else if (target_opened) platform::DeleteFile(written);
  return result;
}

// The name of the file a path names.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of("\\:") + 1); }

// The copy after the same-file test, from a source listed and opened.
int CopyFrom(SourceFile& source, const std::string& target_path, Span span, CopyCheck& check) {
  if (source.listed_size() < 0 || source.attributes() < 0) return kSourceUnusable;
  if (span.attributes == kKeepSourceAttributes) span.attributes = source.attributes();
  if (span.count <= 0) span.count = source.listed_size();
  int result = Transfer(source, target_path, span, check);
  // A Cancel seen after a chunk is the user's, not a failure to report.
  bool cancelled = result == kSourceUnusable && CancelFlag;
  if (result == kDamaged) NoteFailedCopy(target_path, DamagedText(FileName(target_path)));
  else if (result != kCopied && !cancelled) NoteFailedCopy(target_path);
  return result;
}

// A package entry's copy starts afresh.
CopyCheck& FreshCheck(CopyCheck* given, CopyCheck& unchecked) {
  CopyCheck& used = given ? *given : unchecked;
  used.crc = 0;
  used.copied = 0;
  return used;
}

}  // namespace

int CopyFileSpan(const std::string& source, const std::string& target, int32_t offset, int32_t size,
                 uint32_t date, bool append) {
  if (CancelFlag) return kSourceUnusable;
  if (IsSameFile(source, target)) return kCopied;
  SourceFile file(source);
  CopyCheck check;
  return CopyFrom(file, target, {offset, size, date, append, kKeepSourceAttributes, TargetThere(target)}, check);
}

int CopyPackageEntry(const std::string& part, const std::string& target, int32_t offset, int32_t size,
                     uint32_t date, CopyCheck* check) {
  if (CancelFlag) return kSourceUnusable;
  SourceFile file(part);
  return CopyPackageEntry(file, target, true, offset, size, date, check);
}

int CopyPackageEntry(SourceFile& part, const std::string& target, bool may_be_the_part, int32_t offset,
                     int32_t size, uint32_t date, CopyCheck* check) {
  if (CancelFlag) return kSourceUnusable;
  if (may_be_the_part && IsSameFile(part.path(), target)) return kCopied;
  CopyCheck unchecked;
  return CopyFrom(part, target, {offset, size, date, false, platform::kArchive, may_be_the_part},
                  FreshCheck(check, unchecked));
}

ReadBackCopies::ReadBackCopies() { ++read_back_scopes; }
ReadBackCopies::~ReadBackCopies() { --read_back_scopes; }
bool ReadBackCopies::active() { return read_back_scopes > 0; }

bool ReadBackMatches(const std::string& path, int64_t size, uint32_t crc) {
  platform::File file = platform::File::Open(path, platform::Access::kRead);
  if (!file.is_open()) return false;
  char buffer[kCopyChunk];
  uint32_t read_crc = 0;
  int64_t total = 0;
  for (;;) {
    int32_t got = file.Read(buffer, kCopyChunk);
    if (got < 0) return false;
    if (got == 0) break;
    read_crc = Crc32(read_crc, buffer, size_t(got));
    total += got;
    ui::ProcessMessages();
    if (CancelFlag) return false;
  }
  return total == size && read_crc == crc;
}

#ifdef TM_TEST_SEAMS
void SetBeforeReadBack(std::function<void(const std::string& written)> hook) { BeforeReadBack() = std::move(hook); }
#endif

int64_t ListedSize(const std::string& path) {
  support::SearchRecord record;
  int error = support::FindFirstEntry(path, 63, record);
  support::FindCloseEntry(record);
  return error == 0 ? record.size : -1;
}

bool IsSameFile(const std::string& first, const std::string& second) { return platform::SameFile(first, second); }

void NoteFailedCopy(const std::string& target) { NoteFailedCopy(target, CopyFailedText(target)); }

void NoteFailedCopy(const std::string& path, const std::string& message) {
  CancelFlag = true;
  if (FailedCopy.message.empty()) FailedCopy = {path, message};
}

}  // namespace setup
