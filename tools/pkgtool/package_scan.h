// Reading a package's parts header by header, for listing and checking.
// DISK1.EXE is located with the setup's own marker scan. A part's checksum
// entry (setup/checksum_entry.h) is decoded with the setup's own checks, and
// every other entry is compared with its record: its header and its data
// as the part holds them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/checksum_entry.h"
#include "setup/entry_header.h"

namespace pkgtool {

struct ScannedEntry {
  setup::EntryHeader header;
  int64_t offset = 0;     // of the header
  bool leading = false;   // the leading-program header of DISK1.EXE
  bool checksums = false; // the part's checksum entry
  int64_t stored = 0;     // data bytes the part really holds for it
  std::optional<uint32_t> listed_crc;  // its data's CRC-32 as the part lists it
};

struct ScannedPart {
  int number = 0;
  std::string path;
  bool present = false;
  bool has_version = false;  // the version field is sound
  std::string version;       // package version (part 1) or part version
  int64_t marker = -1;       // part 1: where the marker is
  bool has_checksums = false;  // a sound checksum entry lists its entries
  std::vector<ScannedEntry> entries;
  std::vector<std::string> problems;  // damage met while reading
};

// Reads part n (1 to 3) of the package in the folder (ending in a separator).
ScannedPart ScanPart(const std::string& folder_prefix, int n);

// "2025-04-12 12:00:00"
std::string FormatDosDate(uint32_t date);

// What makes a header one no sound package holds ("the part ends inside a
// header (3 of 31 bytes)", "name length 13 is above 12", "B.DAT: negative
// size -1"), given the bytes of it the part holds; "" for a sound header.
std::string HeaderDamage(const setup::EntryHeader& header, int header_bytes);

}  // namespace pkgtool
