// Reading a package's parts header by header.
#include "package_scan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dos_names.h"
#include "host_files.h"
#include "platform/dos_time.h"
#include "platform/file_system.h"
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

// Walks the entries from `offset` to the end; the first is the leading
// program's when `leading`.
void WalkEntries(const std::string& bytes, int64_t offset, bool leading, ScannedPart& part) {
  int64_t end = int64_t(bytes.size());
  for (; offset < end; leading = false) {
    int held = int(std::min<int64_t>(end - offset, setup::kEntryHeaderSize));
    ScannedEntry entry{HeaderAt(bytes, offset, held), offset, leading, 0};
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
