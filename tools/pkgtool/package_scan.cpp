// Reading a package's parts header by header.
#include "package_scan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dos_names.h"
#include "host_files.h"
#include "platform/dos_time.h"
#include "platform/file_system.h"
#include "setup/crc32.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"

namespace pkgtool {
namespace {

// The header at `offset`, of which the part holds `held` bytes (the rest
// reads as zeros).
setup::EntryHeader HeaderAt(const std::string& bytes, int64_t offset, int held = setup::kEntryHeaderSize) {
  unsigned char raw[setup::kEntryHeaderSize] = {};
  std::memcpy(raw, bytes.data() + offset, size_t(held));
  return setup::DecodeEntryHeader(raw);
}

std::string At(int64_t offset) { return "at offset " + std::to_string(offset) + ": "; }

void RawHeader(const std::string& bytes, int64_t offset, setup::HeaderBytes& raw) {
  std::memset(raw, 0, sizeof raw);
  if (offset < int64_t(bytes.size()))
    std::memcpy(raw, bytes.data() + offset, std::min(sizeof raw, size_t(int64_t(bytes.size()) - offset)));
}

// Where an entry's data starts in its part.
int64_t DataAt(const ScannedEntry& entry) { return entry.leading ? 0 : entry.offset + setup::kEntryHeaderSize; }

// How an entry differs from its record ("" when it matches), comparing the
// bytes the part holds.
std::string Mismatch(const std::string& bytes, const ScannedEntry& entry, const setup::EntryChecksum& record) {
  setup::HeaderBytes header;
  RawHeader(bytes, entry.offset, header);
  if (entry.header.name_length != int(record.name.size()) || entry.header.name != record.name)
    return "its name differs from its record's";
  if (entry.header.size != record.size) return "its size differs from its record's";
  if (setup::HeaderCrc(header) != record.header_crc) return "its header does not match its checksum";
  uint32_t crc = setup::Crc32(0, bytes.data() + DataAt(entry), size_t(entry.stored));
  if (entry.stored != record.size || crc != record.data_crc) return "its data does not match its checksum";
  return "";
}

// The checksum entry's records compared with the other entries, in order.
void MatchRecords(const std::string& bytes, const std::vector<setup::EntryChecksum>& records, ScannedPart& part) {
  size_t next = 0;
  for (ScannedEntry& entry : part.entries) {
    if (entry.checksums) continue;
    if (next == records.size()) {
      part.problems.push_back(At(entry.offset) + PrintableName(entry.header.name) +
                              ": not listed in the part's checksums");
      continue;
    }
    const setup::EntryChecksum& record = records[next++];
    entry.listed_crc = record.data_crc;
    if (std::string mismatch = Mismatch(bytes, entry, record); !mismatch.empty())
      part.problems.push_back(At(entry.offset) + PrintableName(record.name) + ": " + mismatch);
  }
  for (; next < records.size(); ++next)
    part.problems.push_back(PrintableName(records[next].name) + ": listed in the part's checksums, missing in the part");
}

// Finds the part's checksum entry (the first entry behind its headers, the
// part header at `part_header_at`), checks it, and compares every other
// entry with its record.
void CheckChecksums(const std::string& bytes, int64_t part_header_at, ScannedPart& part) {
  size_t first = part.number == 1 ? 1 : 0;
  if (part.entries.size() <= first) return;
  ScannedEntry& entry = part.entries[first];
  int64_t data = DataAt(entry);
  std::string start = bytes.substr(size_t(std::min<int64_t>(data, int64_t(bytes.size()))), setup::kChecksumSignatureSize);
  if (!setup::IsChecksumEntry(entry.header, start)) return;
  entry.checksums = true;
  std::string problem = setup::ChecksumSizeProblem(entry.header.size);
  setup::ChecksumTable table;
  if (problem.empty()) {
    setup::HeaderBytes part_header, entry_header;
    RawHeader(bytes, part_header_at, part_header);
    RawHeader(bytes, entry.offset, entry_header);
    table = setup::DecodeChecksums(bytes.substr(size_t(data), size_t(entry.stored)), part_header, entry_header);
    problem = table.problem;
  }
  if (!problem.empty())
    return part.problems.push_back(At(entry.offset) + "the checksum entry is damaged: " + problem);
  part.has_checksums = true;
  MatchRecords(bytes, table.records, part);
}

// Walks the entries from `offset` to the end; the first is the leading
// program's when `leading`.
void WalkEntries(const std::string& bytes, int64_t offset, bool leading, ScannedPart& part) {
  int64_t end = int64_t(bytes.size());
  for (; offset < end; leading = false) {
    int held = int(std::min<int64_t>(end - offset, setup::kEntryHeaderSize));
    ScannedEntry entry{HeaderAt(bytes, offset, held), offset, leading, false, 0, std::nullopt};
    if (std::string damage = HeaderDamage(entry.header, held); !damage.empty())
      return part.problems.push_back(At(offset) + damage);
    int64_t data = leading ? 0 : offset + setup::kEntryHeaderSize;
    entry.stored = std::min<int64_t>(entry.header.size, (leading ? part.marker : end) - data);
    part.entries.push_back(entry);
    if (entry.stored < entry.header.size)
      part.problems.push_back(PrintableName(entry.header.name) + ": " + std::to_string(entry.stored) + " of " +
                              std::to_string(entry.header.size) + " bytes present");
    if (!leading) offset = data + entry.header.size;
    else offset += setup::kEntryHeaderSize;
  }
}

void ScanDisk1(const std::string& folder_prefix, const std::string& bytes, ScannedPart& part) {
  setup::SetupDir = folder_prefix;
  setup::PackageVersion.clear();
  if (!setup::LocatePackage()) return part.problems.push_back("no package marker where the setup looks for it");
  int64_t headers = setup::ReaderState().offset;  // behind the package header
  part.marker = headers - setup::kEntryHeaderSize - setup::kMarkerSize;
  setup::EntryHeader package = setup::CurrentHeader();
  part.has_version = setup::ReaderState().header_bytes == setup::kEntryHeaderSize &&
                     package.version_length <= setup::kMaxVersionLength;
  part.version = package.version;
  WalkEntries(bytes, headers, true, part);
  CheckChecksums(bytes, headers - setup::kEntryHeaderSize, part);
}

}  // namespace

ScannedPart ScanPart(const std::string& folder_prefix, int n) {
  ScannedPart part;
  part.number = n;
  part.path = folder_prefix + setup::kPartNames[n - 1];
  std::string bytes;
  part.present = platform::FileExists(part.path) && ReadWholeFile(part.path, bytes);
  if (!part.present) {
    part.problems.push_back("missing or unreadable");
    return part;
  }
  if (n == 1) {
    ScanDisk1(folder_prefix, bytes, part);
  } else if (bytes.size() < size_t(setup::kEntryHeaderSize)) {
    part.problems.push_back("shorter than its part header");
  } else {
    setup::EntryHeader header = HeaderAt(bytes, 0);
    part.has_version = header.version_length <= setup::kMaxVersionLength;
    part.version = header.version;
    WalkEntries(bytes, setup::kEntryHeaderSize, false, part);
    CheckChecksums(bytes, 0, part);
  }
  return part;
}

std::string HeaderDamage(const setup::EntryHeader& header, int header_bytes) {
  if (header_bytes < setup::kEntryHeaderSize)
    return "the part ends inside a header (" + std::to_string(header_bytes) + " of " +
           std::to_string(setup::kEntryHeaderSize) + " bytes)";
  if (header.name_length > setup::kMaxNameLength)
    return "name length " + std::to_string(header.name_length) + " is above " + std::to_string(setup::kMaxNameLength);
  if (header.size < 0) return PrintableName(header.name) + ": negative size " + std::to_string(header.size);
  return "";
}

std::string FormatDosDate(uint32_t date) {
  platform::DosDateTimeParts p = platform::UnpackDosDateTime(date);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                p.second);
  return text;
}

}  // namespace pkgtool
