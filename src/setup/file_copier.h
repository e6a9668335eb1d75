// The file copier: every file copy of the setup program (environment files,
// package entries, identification files) goes through CopyFileSpan.
//
// It copies a whole file or a stretch of one in 4096-byte chunks, pumping the
// message queue after each so that Cancel stays live, and stamps the target
// with a date and attributes. Any failure after the source was opened removes
// what the call wrote and sets CancelFlag, which stops all further copying.
#pragma once
#include <cstdint>
#include <string>

namespace setup {

enum CopyResult : int {
  kCopied = 0,          // also: source and target are one file, nothing done
  kSourceUnusable = 1,  // source not listed / attributes unreadable / not
                        // openable, or CancelFlag set (before or during)
  kTargetUnusable = 2,  // target can be neither opened for appending nor created
  kReadFailed = 3,
  kWriteFailed = 4,     // a failed or short write
  kNoDate = 5,          // no date given and the source's date unreadable
};

constexpr int kCopyChunk = 4096;

// Copies `size` bytes (0 or less: the source's listed size) of `source` from
// `offset` (0 or less: the start) to `target`, appending or replacing. `date`
// is a DOS date-time for the target, 0 for the source's own. The target gets
// the source's attributes.
//
// Once CancelFlag is set the call returns kSourceUnusable at once and touches
// nothing, so a Cancel never empties a file of the installation being
// upgraded. A failed call deletes the target only when this call opened or
// created it.
int CopyFileSpan(const std::string& source, const std::string& target, int32_t offset, int32_t size,
                 uint32_t date, bool append);

// The same copy for a file unpacked from a package part: no append, and the
// target gets the archive attribute only (the part file's own attributes,
// read-only on a CD, say nothing about the files it holds).
int CopyPackageEntry(const std::string& part, const std::string& target, int32_t offset, int32_t size,
                     uint32_t date);

// True when both paths name one and the same existing file.
bool IsSameFile(const std::string& first, const std::string& second);

// The target of the first copy that failed (not for a Cancel), for the
// wizard's "Copying ... failed." message; the wizard reads and clears it.
extern std::string FailedCopyTarget;

// Records a failed copy of `target`: sets CancelFlag and, for the first
// failure, FailedCopyTarget.
void NoteFailedCopy(const std::string& target);

}  // namespace setup
