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
#include "setup/wizard_texts.h"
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

ReaderEventSink& EventSink() {
  static ReaderEventSink sink;
  return sink;
}

void Tell(ReaderEvent::Kind kind, int64_t offset, int64_t data_bytes = 0) {
  if (!EventSink()) return;
  const PackageReaderState& s = ReaderState();
  EventSink()({kind, s.part, offset, CurrentHeader(), s.header_bytes, data_bytes});
}

// Creates an empty target with the entry's date (the part's own for date 0).
// True when it was made.
bool MakeEmptyFile(const std::string& target, uint32_t date) {
  if (CancelFlag) return false;
  if (date == 0) {
    platform::File part = platform::File::Open(ReaderState().part, platform::Access::kRead);
    date = part.is_open() ? uint32_t(part.GetDosDateTime()) : 0;
  }
  platform::File file = platform::File::Create(target);
  if (!file.is_open()) {
    NoteFailedCopy(target);
    return false;
  }
  if (date != 0 && date != uint32_t(-1)) file.SetDosDateTime(date);
  file.Close();
  platform::SetAttributes(target, platform::kArchive);
  return true;
}

// Unpacks the entry whose header is the last one read, its data `offset`
// bytes into the current part, as folder + name.
void Unpack(const std::string& folder, int64_t offset) {
  const EntryHeader header = CurrentHeader();
  const int64_t header_at = ReaderState().offset - kEntryHeaderSize;
  if (!IsSafeEntryName(header.name)) return Tell(ReaderEvent::kPassedOver, header_at);
  ShowCopying(header.name);
  std::string target = folder + header.name;
  bool unpacked = header.size == 0
                      ? MakeEmptyFile(target, header.date)
                      : CopyPackageEntry(ReaderState().part, target, int32_t(offset), header.size, header.date) == kCopied;
  ShowCopying("");
  if (!unpacked || !EventSink()) return;
  Tell(ReaderEvent::kUnpacked, header_at);
  int64_t held = ListedSize(ReaderState().part) - offset;
  if (held < header.size) Tell(ReaderEvent::kCutShort, header_at, std::max<int64_t>(held, 0));
}

// True when the last header read is whole and sound; tells of it otherwise.
bool HeaderIsSound() {
  const PackageReaderState& s = ReaderState();
  bool sound = s.header_bytes == kEntryHeaderSize && !CurrentHeader().damaged() &&
               s.offset <= INT32_MAX;  // a copy addresses no data beyond that
  if (!sound) Tell(ReaderEvent::kDamagedHeader, s.offset - kEntryHeaderSize);
  return sound;
}

// The message for a part that is missing, or there but not holding the
// package.
std::string PartMessage(const std::string& path) {
  return platform::FileExists(path) ? PartInvalidText(path) : PartNotFoundText(path);
}

// A part that is gone when it is to be unpacked, or a DISK1.EXE that no
// longer holds the package: a failed copy, unless copying has stopped.
void NoteGonePart(const std::string& path) {
  if (!CancelFlag) NoteFailedCopy(path, PartMessage(path));
}

}  // namespace

void SetReaderEventSink(ReaderEventSink sink) { EventSink() = std::move(sink); }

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
    s.offset += kEntryHeaderSize;
    if (!HeaderIsSound()) return;     // damaged: nothing behind it is trusted
    Unpack(folder, s.offset);
    s.offset += CurrentHeader().size;
  } while (!CancelFlag);
}

void ExtractPart(int n, const std::string& folder) {
  PackageReaderState& s = ReaderState();
  if (n == 1) {
    if (!LocatePackage()) return NoteGonePart(SetupDir + kPartNames[0]);
    ReadEntryHeader();  // the leading program: the first Size bytes of DISK1.EXE
    if (!HeaderIsSound()) return;
    Unpack(folder, 0);
    ExtractEntries(folder);
  } else if (n == 2 || n == 3) {
    s.part = SetupDir + kPartNames[n - 1];
    if (!platform::FileExists(s.part)) return NoteGonePart(s.part);
    s.offset = 0;
    ReadEntryHeader();  // the part header
    ExtractEntries(folder);
  }
}

std::string PackageProblem(bool located) {
  PackageReaderState& s = ReaderState();
  if (!located) return PartMessage(SetupDir + kPartNames[0]);
  for (int n = 2; n <= 3; ++n) {
    s.part = SetupDir + kPartNames[n - 1];
    if (!platform::FileExists(s.part)) return PartNotFoundText(s.part);
    s.offset = 0;
    ReadEntryHeader();
    // A short read keeps nothing of an earlier header: it never matches.
    if (s.header_bytes < kEntryHeaderSize || !CurrentHeader().HasVersion(PackageVersion))
      return PartInvalidText(s.part);
  }
  return "";
}

bool ValidateParts(bool located) {
  std::string problem = PackageProblem(located);
  if (problem.empty()) return true;
  ui::ShowErrorBox(problem, ui::ErrorBoxButtons::kOk);
  ui::Terminate();
  return false;
}

}  // namespace setup
