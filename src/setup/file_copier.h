// The file copier: every file copy of the setup program (environment files,
// package entries, identification files) goes through CopyFileSpan.
//
// It copies a whole file or a stretch of one in 4096-byte chunks, pumping the
// message queue after each so that Cancel stays live, and stamps the target
// with a date and attributes. A chunk counts bytes, not transfers: the source
// is read in larger blocks (setup/source_file.h), and the target is written
// in blocks of kWriteBlock bytes, the last one before the date is stamped.
// Any failure sets CancelFlag, which stops all further copying.
//
// A copy that replaces (no append) is written under kCopyTemporaryName in the
// target's folder, and renamed over the target only once it is complete,
// dated, and closed without error. So a Cancel or a failure at any point
// deletes only that temporary file, and a file of the installation being
// upgraded is either as it was or replaced whole, never emptied or cut
// short. A target that cannot be replaced (read-only, in use) is a failed
// copy that leaves it as it was. When a file of the target's name is there,
// the copy is flushed to the disk before the rename, so that a power loss
// too leaves the old file or the new one; a copy to a new name is not (a
// power loss may cut it short, and the next run copies it again).
//
// Every copy computes the CRC-32 of the bytes it writes. A package entry
// whose CRC-32 the package lists (setup/checksum_entry.h) is compared when
// it is complete: a difference is a failed copy ("File NAME is damaged."),
// so a damaged entry never replaces a file. While ReadBackCopies is set
// (the diskette writer sets it), a complete copy is also read back from the
// medium before it is put in place, as DOS's copy /v does: a read-back that
// differs from what was written is a failed copy too.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace setup {

class SourceFile;

enum CopyResult : int {
  kCopied = 0,          // also: source and target are one file, nothing done
  kSourceUnusable = 1,  // source not listed / attributes unreadable / not
                        // openable, or CancelFlag set (before or during)
  kTargetUnusable = 2,  // target can be neither opened for appending nor created
  kReadFailed = 3,
  kWriteFailed = 4,     // a failed or short write
  kNoDate = 5,          // no date given and the source's date unreadable
  kDamaged = 6,         // the bytes copied are not those the package lists
  kReadBackDiffers = 7, // the copy read back is not what was written
};

constexpr int kCopyChunk = 4096;
// The bytes a copy gathers before it writes them to the target; a whole
// number of chunks.
constexpr int kWriteBlock = 64 * 1024;
static_assert(kWriteBlock % kCopyChunk == 0);

// The name a copy is written under, in the target's folder, until it is
// complete and renamed over the target. 13 characters with a 4-character
// extension: no 8.3 name, so no entry of a package (whose names are 8.3
// names of at most 12 characters) can ever be unpacked under it.
inline constexpr char kCopyTemporaryName[] = "~TMSETUP.COPY";

// Copies `size` bytes (0 or less: the source's listed size) of `source` from
// `offset` (0 or less: the start) to `target`, appending or replacing. `date`
// is a DOS date-time for the target, 0 for the source's own. The target gets
// the source's attributes.
//
// Once CancelFlag is set the call returns kSourceUnusable at once and touches
// nothing. A failed call that appends deletes the target when it opened or
// created it; one that replaces deletes only its temporary file. A target
// that cannot be replaced gives kTargetUnusable.
int CopyFileSpan(const std::string& source, const std::string& target, int32_t offset, int32_t size,
                 uint32_t date, bool append);

// What a copy of a package entry checks and tells.
struct CopyCheck {
  // The CRC-32 the entry's data must have, when the package lists one; the
  // copy must then also be whole (`size` bytes).
  std::optional<uint32_t> expected;
  uint32_t crc = 0;    // out: CRC-32 of the bytes copied
  int64_t copied = 0;  // out: how many bytes were copied
};

// The same copy for a file unpacked from a package part: no append, and the
// target gets the archive attribute only (the part file's own attributes,
// read-only on a CD, say nothing about the files it holds). A copy whose
// bytes differ from `check->expected` gives kDamaged and is recorded as
// "File NAME is damaged.", NAME the target's file name.
int CopyPackageEntry(const std::string& part, const std::string& target, int32_t offset, int32_t size,
                     uint32_t date, CopyCheck* check = nullptr);
// The same copy out of a part opened once for all its entries: the part's
// listing and attributes are those taken when it was opened, and the
// same-file test is made only when `may_be_the_part` (a target whose name
// was not in its folder when the part's unpacking began is a file this
// unpacking made, never the part, and never a file the copy replaces).
int CopyPackageEntry(SourceFile& part, const std::string& target, bool may_be_the_part, int32_t offset,
                     int32_t size, uint32_t date, CopyCheck* check);

// While set, every complete copy that replaces is read back before it is put
// in place and compared with what was written (length and CRC-32); the
// read-back pumps the message queue after each chunk, as the copy does.
// Copies that append are not read back. Set for the extent of one scope.
class ReadBackCopies {
 public:
  ReadBackCopies();
  ~ReadBackCopies();
  ReadBackCopies(const ReadBackCopies&) = delete;
  ReadBackCopies& operator=(const ReadBackCopies&) = delete;
  static bool active();
};

// Reads the file to its end: true when it holds exactly `size` bytes whose
// CRC-32 is `crc`. False when it cannot be read, or on a Cancel.
bool ReadBackMatches(const std::string& path, int64_t size, uint32_t crc);

#ifdef TM_TEST_SEAMS
// Test builds only: runs between the writing of a copy that is read back and
// its read-back, with the path written; a test changes the file's bytes
// there, as a failing diskette gives back other bytes than it was given.
void SetBeforeReadBack(std::function<void(const std::string& written)> hook);
#endif

// True when both paths name one and the same existing file.
bool IsSameFile(const std::string& first, const std::string& second);

// The size a listing of the file gives (every attribute listed), or -1 when
// it cannot be listed.
int64_t ListedSize(const std::string& path);

// The first failure since the wizard last reported one (a Cancel is none):
// the file it concerns and the message the wizard shows for it. The wizard
// takes it (copy_failure.h).
struct CopyFailure {
  std::string path;     // the target of a failed copy, or a package part
  std::string message;  // "Copying PATH failed.", "File NAME is damaged.",
                        // or the part's own message
};
extern CopyFailure FailedCopy;

// Records a failed copy of `target`: sets CancelFlag and, for the first
// failure, FailedCopy with "Copying TARGET failed.".
void NoteFailedCopy(const std::string& target);
// The same for a failure with a message of its own (a package part that is
// gone when it is to be unpacked, a damaged entry).
void NoteFailedCopy(const std::string& path, const std::string& message);

}  // namespace setup
