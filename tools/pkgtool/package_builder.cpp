// Writing the three package parts.
#include "package_builder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "host_files.h"
#include "setup/checksum_entry.h"
#include "setup/entry_header.h"

namespace pkgtool {
namespace {

std::string HeaderBytes(const setup::EntryHeader& header) {
  unsigned char bytes[setup::kEntryHeaderSize];
  setup::EncodeEntryHeader(header, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string HeaderBytes(const std::string& name, int64_t size, uint32_t date, const std::string& version) {
  setup::EntryHeader header;
  header.name = name;
  header.size = int32_t(size);
  header.date = date;
  header.version = version;
  return HeaderBytes(header);
}

void AsHeader(const std::string& bytes, setup::HeaderBytes& header) { std::memcpy(header, bytes.data(), sizeof header); }

// The last offset at which the marker scan still sees a whole marker.
int64_t LastMarkerPosition() {
  int64_t step = setup::kScanWindow - setup::kMarkerSize;
  int64_t last_window = setup::kScanStart + (setup::kScanLimit - 1 - setup::kScanStart) / step * step;
  return last_window + setup::kScanWindow - setup::kMarkerSize;
}

// One part as it is written: its header (the checksum entry's closing CRC
// starts with it), where its checksum entry goes, and the records of the
// entries written so far.
struct PartWriter {
  PendingFile& out;
  std::string part_header;
  int64_t checksums_at = 0;
  uint32_t newest = 0;
  std::vector<setup::EntryChecksum> records;

  // The checksum entry's room: its header and data, filled in by Close.
  bool ReserveChecksums(size_t count) {
    checksums_at = out.size();
    return out.Append(std::string(size_t(setup::kEntryHeaderSize + setup::ChecksumDataSize(int64_t(count))), '\0'));
  }
  void AddRecord(const std::string& header, const PackageFile& f, uint32_t data_crc) {
    setup::HeaderBytes bytes;
    AsHeader(header, bytes);
    records.push_back({f.name, int32_t(f.size), setup::HeaderCrc(bytes), data_crc});
    newest = std::max(newest, f.date);
  }
  bool AppendEntry(const PackageFile& f) {
    std::string header = HeaderBytes(f.name, f.size, f.date, "");
    uint32_t crc = 0;
    if (!(out.Append(header) && out.AppendFile(f.path, f.size, crc))) return false;
    AddRecord(header, f, crc);
    return true;
  }
  // Writes the checksum entry into its room and closes the part.
  bool Close() {
    std::string header = HeaderBytes(setup::ChecksumEntryHeader(int64_t(records.size()), newest));
    setup::HeaderBytes part_bytes, entry_bytes;
    AsHeader(part_header, part_bytes);
    AsHeader(header, entry_bytes);
    return out.WriteAt(checksums_at, header + setup::EncodeChecksums(records, part_bytes, entry_bytes)) &&
           out.Finish();
  }
};

size_t FilesIn(int part, const std::vector<PackageFile>& files) {
  return size_t(std::count_if(files.begin(), files.end(), [part](const PackageFile& f) { return f.part == part; }));
}

// DISK1.EXE up to its entries: leading program, padding, marker, headers,
// the checksum entry's room.
bool WriteDisk1Start(PartWriter& part, const std::string& version, const PackageFile& lead, size_t count) {
  int64_t marker = MarkerPosition(lead.size);
  uint32_t lead_crc = 0;
  part.part_header = HeaderBytes("", 0, 0, version);
  std::string lead_header = HeaderBytes(lead.name, lead.size, lead.date, "");
  if (!(part.out.AppendFile(lead.path, lead.size, lead_crc) &&
        part.out.Append(std::string(size_t(marker - lead.size), '\0')) && part.out.Append(setup::kPackageMarker) &&
        part.out.Append(part.part_header) && part.out.Append(lead_header)))
    return false;
  part.AddRecord(lead_header, lead, lead_crc);
  return part.ReserveChecksums(count + 1);
}

bool WriteEntries(PartWriter& part, int n, const std::vector<PackageFile>& files) {
  for (const auto& f : files)
    if (f.part == n && !part.AppendEntry(f)) return false;
  return true;
}

// The leading program must not hold the marker where the scan looks.
bool LeadHoldsMarker(const PackageFile& lead) {
  std::string bytes;
  if (!ReadWholeFile(lead.path, bytes) || int64_t(bytes.size()) <= setup::kScanStart) return false;
  return bytes.find(setup::kPackageMarker, size_t(setup::kScanStart)) != std::string::npos;
}

}  // namespace

int64_t MarkerPosition(int64_t lead_size) {
  int64_t marker = std::max<int64_t>(lead_size, setup::kScanStart);
  return marker <= LastMarkerPosition() ? marker : -1;
}

std::string WritePackage(const std::string& folder, const std::string& version, const PackageFile& lead,
                         const std::vector<PackageFile>& files) {
  if (MarkerPosition(lead.size) < 0) return "the leading program is too large: the setup would not find the package";
  if (LeadHoldsMarker(lead)) return "the leading program holds the package marker \"etamyllaT\"";
  if (std::string problem = MakeFolder(folder); !problem.empty()) return problem;
  std::vector<std::unique_ptr<PendingFile>> parts;
  for (int n = 1; n <= 3; ++n) {
    parts.push_back(std::make_unique<PendingFile>(FolderPrefix(folder) + setup::kPartNames[n - 1]));
    PartWriter part{*parts.back(), HeaderBytes("", 0, 0, version), 0, 0, {}};
    size_t count = FilesIn(n, files);
    if (count + (n == 1) > size_t(setup::kMaxChecksumRecords))
      return "part " + std::to_string(n) + " would hold more than " + std::to_string(setup::kMaxChecksumRecords) +
             " entries";
    bool started = n == 1 ? WriteDisk1Start(part, version, lead, count)
                          : part.out.Append(part.part_header) && part.ReserveChecksums(count);
    if (!(started && WriteEntries(part, n, files) && part.Close())) return "cannot write " + part.out.path();
  }
  for (auto& part : parts)
    if (!part->Commit()) return "cannot put " + part->path() + " in place";
  return "";
}

}  // namespace pkgtool
