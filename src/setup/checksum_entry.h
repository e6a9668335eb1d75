// The checksum entry: the first entry of every part that pkgtool builds. It
// lists each other entry of its part with the entry's name, size and two
// CRC-32s (setup/crc32.h), so that a reader can tell a damaged entry from a
// sound one before the entry's file is put in place.
//
// Where it is: right behind the part's headers, as an ordinary entry (a
// header of the format in setup/entry_header.h and Size data bytes):
//   DISK1.EXE             at M + 71, behind the package header and the
//                         leading-program header (which stay where they are)
//   DISK2.BIN, DISK3.BIN  at 31, behind the part header
// Its header: Name kChecksumEntryName, Size 16 + 25 N, Date that of the
// newest entry it lists, Version empty.
//
// Its data, little-endian:
//
//   OFFSET      SIZE  FIELD
//      0          8   signature "TMCRC32" and the byte 1A
//      8          2   layout, 1
//     10          2   N, the number of records, 0 to 65535
//     12       25 N   one record per entry, in the order of the part; in
//                     DISK1.EXE the leading program first (its header is
//                     the one at M + 40, its data the first Size bytes):
//                       +0    1  Name length, 0 to 12
//                       +1   12  Name characters; bytes past the length 0
//                       +13   4  Size, as the entry's header holds it, 0 or more
//                       +17   4  CRC-32 of the entry's 31 header bytes
//                       +21   4  CRC-32 of the entry's Size data bytes
//     12 + 25 N   4   CRC-32 of the part header (DISK1.EXE: the package
//                     header), then this entry's 31 header bytes, then
//                     bytes 0 to 11 + 25 N of this data
//
// So every byte of every entry of the part is covered: a header by its
// record's header CRC, data by the data CRC, the checksum entry and the
// part header by the closing CRC. The entry is refused as damaged when its
// size is not 16 + 25 N for the N it states, or any check above fails; a
// reader checks the size before it reads the data.
//
// A setup that does not know the entry takes it for a file of the package:
// the name is a safe 8.3 name (setup/entry_names.h) that pkgtool refuses
// for files of the application, so such a setup writes a small file
// ~TMSUMS.CRC beside the application's files (and onto each diskette), and
// nothing else changes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "setup/entry_header.h"

namespace setup {

inline constexpr char kChecksumEntryName[] = "~TMSUMS.CRC";
inline constexpr char kChecksumSignature[] = "TMCRC32\x1A";
constexpr int kChecksumSignatureSize = 8;
constexpr int kChecksumLayout = 1;
constexpr int kChecksumPrefixSize = 12;   // signature, layout, N
constexpr int kChecksumRecordSize = 25;
constexpr int kChecksumTrailerSize = 4;
constexpr int kMaxChecksumRecords = 65535;

struct EntryChecksum {
  std::string name;         // the entry's Name
  int32_t size = 0;         // its Size
  uint32_t header_crc = 0;  // CRC-32 of its 31 header bytes
  uint32_t data_crc = 0;    // CRC-32 of its Size data bytes
};

using HeaderBytes = unsigned char[kEntryHeaderSize];

// CRC-32 of a whole 31-byte header.
uint32_t HeaderCrc(const HeaderBytes& header);

// Size of the data of a checksum entry of that many records.
int64_t ChecksumDataSize(int64_t records);

// Whether an entry whose header reads so, and whose data starts with these
// bytes (as many as the part holds, up to kChecksumSignatureSize), is a
// checksum entry: its name says so, or, when the name is damaged, its data
// starts with the signature.
bool IsChecksumEntry(const EntryHeader& header, const std::string& data_start);

// The header of a checksum entry of `records` records.
EntryHeader ChecksumEntryHeader(int64_t records, uint32_t date);

// The data of a checksum entry listing `records`, behind `part_header` and
// under `entry_header` (ChecksumEntryHeader).
std::string EncodeChecksums(const std::vector<EntryChecksum>& records, const HeaderBytes& part_header,
                            const HeaderBytes& entry_header);

struct ChecksumTable {
  std::vector<EntryChecksum> records;
  std::string problem;  // why the entry is refused ("" when it is sound)
  bool sound() const { return problem.empty(); }
};

// Why a checksum entry of that Size cannot be sound, before its data is
// read ("" when the size may be sound).
std::string ChecksumSizeProblem(int32_t size);

// Decodes and checks the data of a checksum entry (all of it, as the part
// holds it). A refused entry gives no records.
ChecksumTable DecodeChecksums(const std::string& data, const HeaderBytes& part_header,
                              const HeaderBytes& entry_header);

}  // namespace setup
