// Writing the three package parts.
#include "package_builder.h"

#include <algorithm>
#include <memory>

#include "host_files.h"
#include "setup/entry_header.h"

namespace pkgtool {
namespace {

std::string HeaderBytes(const std::string& name, int64_t size, uint32_t date, const std::string& version) {
  setup::EntryHeader header;
  header.name = name;
  header.size = int32_t(size);
  header.date = date;
  header.version = version;
  unsigned char bytes[setup::kEntryHeaderSize];
  setup::EncodeEntryHeader(header, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// The last offset at which the marker scan still sees a whole marker.
int64_t LastMarkerPosition() {
  int64_t step = setup::kScanWindow - setup::kMarkerSize;
  int64_t last_window = setup::kScanStart + (setup::kScanLimit - 1 - setup::kScanStart) / step * step;
  return last_window + setup::kScanWindow - setup::kMarkerSize;
}

// DISK1.EXE up to its entries: leading program, padding, marker, headers.
bool WriteDisk1Start(PendingFile& out, const std::string& version, const PackageFile& lead) {
  int64_t marker = MarkerPosition(lead.size);
  return out.AppendFile(lead.path, lead.size) && out.Append(std::string(size_t(marker - lead.size), '\0')) &&
         out.Append(setup::kPackageMarker) && out.Append(HeaderBytes("", 0, 0, version)) &&
         out.Append(HeaderBytes(lead.name, lead.size, lead.date, ""));
}

bool WriteEntries(PendingFile& out, int part, const std::vector<PackageFile>& files) {
  for (const auto& f : files)
    if (f.part == part && !(out.Append(HeaderBytes(f.name, f.size, f.date, "")) && out.AppendFile(f.path, f.size)))
      return false;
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
    PendingFile& out = *parts.back();
    bool written = (n == 1 ? WriteDisk1Start(out, version, lead) : out.Append(HeaderBytes("", 0, 0, version))) &&
                   WriteEntries(out, n, files) && out.Finish();
    if (!written) return "cannot write " + out.path();
  }
  for (auto& part : parts)
    if (!part->Commit()) return "cannot put " + part->path() + " in place";
  return "";
}

}  // namespace pkgtool
