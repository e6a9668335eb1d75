// The 31-byte header in front of every file of a package part, and the other
// fixed facts of the package format.
//
//   OFFSET  SIZE  FIELD
//      0      1   Name length, 0 to 12
//      1     12   Name characters (8.3 form); bytes past the length ignored
//     13      4   Size: signed, number of data bytes behind this header
//     17      4   Date: DOS date-time of the unpacked file
//     21      1   reserved (written 0, never read)
//     22      1   Version length, 0 to 8
//     23      8   Version characters; bytes past the length ignored
//
// Little-endian. An entry is a header and Size data bytes; the next header
// follows at once; a part ends behind the data of its last entry.
//
// DISK1.EXE:  0       the leading program (Size of the leading-program header)
//             M       the marker "etamyllaT", 58000 <= M, inside the scan range
//             M + 9   package header: only its Version is used
//             M + 40  leading-program header: Name and Date of the first
//                     Size bytes of DISK1.EXE when unpacked
//             M + 71  entries, to the end of the file
// DISK2.BIN, DISK3.BIN:
//             0       part header: its Version must equal the package's
//             31      entries, to the end of the file
#pragma once
#include <cstdint>
#include <string>

namespace setup {

constexpr int kEntryHeaderSize = 31;
constexpr int kMaxNameLength = 12;
constexpr int kMaxVersionLength = 8;
inline constexpr char kPackageMarker[] = "etamyllaT";
constexpr int kMarkerSize = 9;
// The marker scan: 4096-byte windows overlapping by the marker's size, the
// first at 58000, none starting at 500000 or later.
constexpr int64_t kScanStart = 58000;
constexpr int64_t kScanLimit = 500000;
constexpr int kScanWindow = 4096;
// The file names of parts 1 to 3.
inline constexpr const char* kPartNames[3] = {"DISK1.EXE", "DISK2.BIN", "DISK3.BIN"};

struct EntryHeader {
  int name_length = 0;     // as stored, may be out of range in a damaged part
  std::string name;        // at most 12 characters
  int32_t size = 0;
  uint32_t date = 0;
  int version_length = 0;  // as stored
  std::string version;     // at most 8 characters

  // A header no sound package holds: the rest of its part cannot be trusted.
  bool damaged() const { return name_length > kMaxNameLength || size < 0; }
  // The version as the package states it; false for an out-of-range length.
  bool HasVersion(const std::string& wanted) const {
    return version_length <= kMaxVersionLength && version == wanted;
  }
};

EntryHeader DecodeEntryHeader(const unsigned char (&bytes)[kEntryHeaderSize]);
// Names and versions longer than their fields are cut to fit.
void EncodeEntryHeader(const EntryHeader& header, unsigned char (&bytes)[kEntryHeaderSize]);

}  // namespace setup
