// The file copier.
#include "setup/file_copier.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/setup_state.h"
#include "setup/wizard_texts.h"
#include "support/find_entry.h"
#include "ui/application.h"

namespace setup {

CopyFailure FailedCopy;

namespace {

constexpr int kKeepSourceAttributes = -1;

// Opens the target: for appending when asked and possible, else created.
platform::File OpenTarget(const std::string& target, bool append) {
  if (append) {
    platform::File file = platform::File::Open(target, platform::Access::kReadWrite);
    if (file.is_open() && file.SeekToEnd() >= 0) return file;
  }
  return platform::File::Create(target);
}

// Copies `count` bytes in chunks; the result code of the loop.
int CopyChunks(platform::File& source, platform::File& target, int64_t count) {
  char buffer[kCopyChunk];
  int64_t done = 0;
  for (;;) {
    int32_t want = int32_t(std::min<int64_t>(count - done, kCopyChunk));
    int32_t got = source.Read(buffer, want);
    if (got < 0) return kReadFailed;
    if (got > 0 && target.Write(buffer, got) != got) return kWriteFailed;
    done += got;
    ui::ProcessMessages();
    if (CancelFlag) return kSourceUnusable;
    if (got < kCopyChunk || done >= count) return kCopied;
  }
}

// The date for the target: the given one, else the source's (-1: none).
int64_t TargetDate(platform::File& source, uint32_t date) {
  if (date != 0) return date;
  int32_t own = source.GetDosDateTime();
  return own == -1 ? -1 : int64_t(uint32_t(own));
}

// Where a copy is written until it is complete: the target itself when
// appending, else the temporary name in the target's folder.
std::string WrittenPath(const std::string& target, bool append) {
  return append ? target : target.substr(0, target.find_last_of("\\:") + 1) + kCopyTemporaryName;
}

// Opens both files, copies `count` bytes from `offset`, stamps the date,
// puts the copy in place and then gives it the attributes. On failure
// deletes what this call wrote: the temporary file, or the appended target.
int Transfer(const std::string& source_path, const std::string& target_path, int32_t offset, int64_t count,
             uint32_t date, bool append, int attributes) {
  const std::string written = WrittenPath(target_path, append);
  int result = kCopied;
  platform::File target;
  platform::File source = platform::File::Open(source_path, platform::Access::kRead);
  if (!source.is_open()) {
    result = kSourceUnusable;
  } else if (offset > 0 && !source.Seek(offset)) {
    result = kReadFailed;
  } else if (target = OpenTarget(written, append); !target.is_open()) {
    result = kTargetUnusable;
  } else {
    result = CopyChunks(source, target, count);
  }
  if (result == kCopied) {
    int64_t stamp = TargetDate(source, date);
    if (stamp < 0) result = kNoDate;
    else target.SetDosDateTime(uint32_t(stamp));
  }
  bool target_opened = target.is_open();
  source.Close();
  // A close that fails may have lost what was written last.
  if (!target.Close() && result == kCopied) result = kWriteFailed;
  if (result == kCopied && written != target_path && !platform::ReplaceFile(written, target_path))
    result = kTargetUnusable;
  // The date went on through the handle; the attributes come last, so a
  // read-only target is complete before it becomes read-only.
  if (result == kCopied) platform::SetAttributes(target_path, attributes);
  else if (target_opened) platform::DeleteFile(written);
  return result;
}

int CopySpan(const std::string& source_path, const std::string& target_path, int32_t offset, int32_t size,
             uint32_t date, bool append, int attributes) {
  if (CancelFlag) return kSourceUnusable;
  if (IsSameFile(source_path, target_path)) return kCopied;
  int64_t listed = ListedSize(source_path);
  if (listed < 0) return kSourceUnusable;
  int source_attributes = platform::GetAttributes(source_path);
  if (source_attributes < 0) return kSourceUnusable;
  if (attributes == kKeepSourceAttributes) attributes = source_attributes;
  int result = Transfer(source_path, target_path, offset, size > 0 ? size : listed, date, append, attributes);
  // A Cancel seen after a chunk is the user's, not a failure to report.
  bool cancelled = result == kSourceUnusable && CancelFlag;
  if (result != kCopied && !cancelled) NoteFailedCopy(target_path);
  return result;
}

}  // namespace

int CopyFileSpan(const std::string& source, const std::string& target, int32_t offset, int32_t size,
                 uint32_t date, bool append) {
  return CopySpan(source, target, offset, size, date, append, kKeepSourceAttributes);
}

int CopyPackageEntry(const std::string& part, const std::string& target, int32_t offset, int32_t size,
                     uint32_t date) {
  return CopySpan(part, target, offset, size, date, false, platform::kArchive);
}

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
