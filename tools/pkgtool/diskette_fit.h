// How much of a 1.44 MB diskette a package part takes once the diskette
// writer has put it there: its identification file (DISK1, DISK2, DISK3),
// every file unpacked from the part and, for part 1, the leading program.
//
//   data area      2847 clusters of 512 bytes (1,457,664 bytes)
//   root folder    224 entries
//   a file         its size rounded up to whole clusters (0 bytes: none)
#pragma once
#include <cstdint>
#include <string>

namespace pkgtool {

constexpr int64_t kClusterSize = 512;
constexpr int64_t kDisketteClusters = 2847;
constexpr int kRootEntries = 224;
constexpr int64_t kIdentificationFileSize = 4;

class DisketteUse {
 public:
  DisketteUse() { Add(kIdentificationFileSize); }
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
  bool Fits() const { return clusters_ <= kDisketteClusters && entries_ <= kRootEntries; }
  // "1234 of 2847 clusters, 12 of 224 root entries"
  std::string Describe() const {
    return std::to_string(clusters_) + " of " + std::to_string(kDisketteClusters) + " clusters, " +
           std::to_string(entries_) + " of " + std::to_string(kRootEntries) + " root entries";
  }

 private:
  int64_t clusters_ = 0;
  int entries_ = 0;
};

}  // namespace pkgtool
