// How much of a 1.44 MB diskette a package part takes once the diskette
// writer has put it there: its identification file (DISK1, DISK2, DISK3),
// every file unpacked from the part and, for part 1, the leading program.
//
//   data area      2847 clusters of 512 bytes (1,457,664 bytes)
//   root folder    224 entries, less 2 kept free for the copier (below)
//   a file         its size rounded up to whole clusters (0 bytes: none)
//   checksums      room for the part's checksum entry as a file: one root
//                  entry and the clusters of a checksum entry of 224
//                  records (11). The setup never writes it to a diskette,
//                  but a setup that does not know it writes it as a file.
//
// The copier writes each file under its temporary name (setup/file_copier.h),
// a long name that takes two root entries (the long name and its short
// alias), and renames it into place, which may take the file's own entry
// before those two are freed. So while the last file is copied, three
// entries beyond the files before it must be free.
#pragma once
#include <cstdint>
#include <string>

#include "setup/checksum_entry.h"
#include "setup/file_copier.h"

namespace pkgtool {

constexpr int64_t kClusterSize = 512;
constexpr int64_t kDisketteClusters = 2847;
constexpr int kRootEntries = 224;
constexpr int kCopyingEntries = 2;  // the temporary name's two, less the file's own
static_assert(sizeof setup::kCopyTemporaryName - 1 == 13, "a long name of one long-name entry and its alias");
constexpr int64_t kIdentificationFileSize = 4;

class DisketteUse {
 public:
  DisketteUse() {
    Add(kIdentificationFileSize);
    Add(setup::ChecksumDataSize(kRootEntries));
  }
  void Add(int64_t file_size) {
    clusters_ += (file_size + kClusterSize - 1) / kClusterSize;
    ++entries_;
  }
  // Whether one more file of that size would still fit.
  bool Takes(int64_t file_size) const {
    DisketteUse more = *this;
    more.Add(file_size);
    return more.Fits();
  }
  bool Fits() const { return clusters_ <= kDisketteClusters && entries_ <= kRootEntries - kCopyingEntries; }
  // "1234 of 2847 clusters, 12 of 222 root entries"
  std::string Describe() const {
    return std::to_string(clusters_) + " of " + std::to_string(kDisketteClusters) + " clusters, " +
           std::to_string(entries_) + " of " + std::to_string(kRootEntries - kCopyingEntries) + " root entries";
  }

 private:
  int64_t clusters_ = 0;
  int entries_ = 0;
};

}  // namespace pkgtool
