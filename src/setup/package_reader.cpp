// The package reader.
#include "setup/package_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/entry_header.h"
#include "setup/entry_names.h"
#include "setup/file_copier.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"
#include "ui/application.h"

namespace setup {
namespace {


// Reads up to `count` bytes at `offset` of a file opened for this read alone.
// The bytes read, 0 when the file cannot be opened or read.
int32_t ReadOnce(const std::string& path, int64_t offset, void* buffer, int32_t count) {
  platform::File file = platform::File::Open(path, platform::Access::kRead);
  if (!file.is_open()) return 0;
  return std::max(file.ReadAt(offset, buffer, count), 0);
}

// The offset of the first marker in the scanned range of DISK1.EXE, or -1.
int64_t FindMarker(platform::File& file) {
  char window[kScanWindow];
  for (int64_t pos = kScanStart; pos < kScanLimit;) {
    int32_t count = file.ReadAt(pos, window, kScanWindow);
    if (count <= 0) return -1;
    const char* end = window + count;
    const char* hit = std::search(static_cast<const char*>(window), end, kPackageMarker, kPackageMarker + kMarkerSize);
    if (hit != end) return pos + (hit - window);
    if (count < kScanWindow) return -1;  // the end of the file
    pos += count - kMarkerSize;
  }
  return -1;
}

// Creates an empty target with the entry's date (the part's own for date 0).
void MakeEmptyFile(const std::string& target, uint32_t date) {
  if (CancelFlag) return;
  if (date == 0) {
    platform::File part = platform::File::Open(ReaderState().part, platform::Access::kRead);
    date = part.is_open() ? uint32_t(part.GetDosDateTime()) : 0;
  }
  platform::File file = platform::File::Create(target);
  if (!file.is_open()) return NoteFailedCopy(target);
  if (date != 0 && date != uint32_t(-1)) file.SetDosDateTime(date);
  file.Close();
  platform::SetAttributes(target, platform::kArchive);
}

// Unpacks `size` bytes of the current part from `offset` as folder + name.
void Unpack(const std::string& folder, const EntryHeader& header, int64_t offset) {
  if (!IsSafeEntryName(header.name)) return;
  ShowCopying(header.name);
  std::string target = folder + header.name;
  if (header.size == 0) MakeEmptyFile(target, header.date);
  else CopyPackageEntry(ReaderState().part, target, int32_t(offset), header.size, header.date);
  ShowCopying("");
}

// True when the last header read is whole and sound.
bool HeaderIsSound() { return ReaderState().header_bytes == kEntryHeaderSize && !CurrentHeader().damaged(); }

}  // namespace

PackageReaderState& ReaderState() {
  static PackageReaderState state;
  return state;
}

EntryHeader CurrentHeader() { return DecodeEntryHeader(ReaderState().header); }

bool LocatePackage() {
  PackageReaderState& s = ReaderState();
  s.part = SetupDir + kPartNames[0];
  int64_t marker;
  {
    platform::File file = platform::File::Open(s.part, platform::Access::kRead);
    if (!file.is_open()) return false;
    marker = FindMarker(file);
  }
  if (marker < 0) return false;
  s.offset = marker + kMarkerSize;
  ReadEntryHeader();
  PackageVersion = CurrentHeader().version;
  return true;
}

void ReadEntryHeader() {
  PackageReaderState& s = ReaderState();
  std::memset(s.header, 0, sizeof s.header);
  s.header_bytes = ReadOnce(s.part, s.offset, s.header, kEntryHeaderSize);
  s.offset += kEntryHeaderSize;
}

void ExtractEntries(const std::string& folder) {
  PackageReaderState& s = ReaderState();
  do {
    std::memset(s.header, 0, sizeof s.header);
    s.header_bytes = ReadOnce(s.part, s.offset, s.header, kEntryHeaderSize);
    if (s.header_bytes == 0) return;  // the end of the part
    if (s.offset + kEntryHeaderSize > INT32_MAX) return;  // beyond what a copy can address
    if (!HeaderIsSound()) return;     // damaged: nothing behind it is trusted
    EntryHeader header = CurrentHeader();
    s.offset += kEntryHeaderSize;
    Unpack(folder, header, s.offset);
    s.offset += header.size;
  } while (!CancelFlag);
}

void ExtractPart(int n, const std::string& folder) {
  PackageReaderState& s = ReaderState();
  if (n == 1) {
    if (!LocatePackage()) return;
    ReadEntryHeader();  // the leading program: the first Size bytes of DISK1.EXE
    if (!HeaderIsSound()) return;
    Unpack(folder, CurrentHeader(), 0);
    ExtractEntries(folder);
  } else if (n == 2 || n == 3) {
    s.part = SetupDir + kPartNames[n - 1];
    if (!platform::FileExists(s.part)) return;
    s.offset = 0;
    ReadEntryHeader();  // the part header
    ExtractEntries(folder);
  }
}

bool ValidateParts() {
  PackageReaderState& s = ReaderState();
  for (int n = 2; n <= 3; ++n) {
    s.part = SetupDir + kPartNames[n - 1];
    std::string problem;
    if (!platform::FileExists(s.part)) {
      problem = " not found.";
    } else {
      s.offset = 0;
      ReadEntryHeader();
      // A short read keeps nothing of an earlier header: it never matches.
      if (s.header_bytes < kEntryHeaderSize || !CurrentHeader().HasVersion(PackageVersion)) problem = " is invalid.";
    }
    if (!problem.empty()) {
      ui::ShowErrorBox("File " + s.part + problem, ui::ErrorBoxButtons::kOk);
      ui::Terminate();
      return false;
    }
  }
  return true;
}

}  // namespace setup
