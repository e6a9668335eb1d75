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
#include "setup/folder_names.h"
#include "setup/install_log.h"
#include "setup/setup_box.h"
#include "setup/setup_state.h"
#include "setup/source_file.h"
#include "setup/status_label.h"
#include "setup/wizard_texts.h"
#include "ui/application.h"

namespace setup {
namespace {

// The part being unpacked, open for all its entries, and the names its
// target folder held when the unpacking began.
struct Unpacking {
  Unpacking(const std::string& part_path, const std::string& folder_path)
      : part(part_path), folder(folder_path), present(folder_path) {}
  SourceFile part;
  std::string folder;
  FolderNames present;
};

Unpacking*& Current() {
  static Unpacking* current = nullptr;
  return current;
}

// Opens the current part for the unpacking of its entries into `folder`,
// unless it is open already, and closes it again at the end of the scope.
class UnpackingScope {
 public:
  explicit UnpackingScope(const std::string& folder) {
    const std::string& part = ReaderState().part;
    if (Current() && Current()->part.path() == part && Current()->folder == folder) return;
    own_.emplace(part, folder);
    previous_ = Current();
    Current() = &*own_;
  }
  ~UnpackingScope() {
    if (own_) Current() = previous_;
  }
  UnpackingScope(const UnpackingScope&) = delete;
  UnpackingScope& operator=(const UnpackingScope&) = delete;
  Unpacking& unpacking() { return *Current(); }

 private:
  std::optional<Unpacking> own_;
  Unpacking* previous_ = nullptr;
};

// Set by a read of ReadPart that could not open or read the part, as
// against one at its end; cleared as a part's unpacking starts. The walk
// over a part's entries stops at such a read and fails the part's copy,
// instead of taking it for the part's end.
bool read_failed = false;

// Reads up to `count` bytes at `offset` of the current part: through the
// part open for its unpacking, else through a file opened for this read
// alone. The bytes read, 0 when the part cannot be opened or read
// (read_failed).
int32_t ReadPart(int64_t offset, void* buffer, int32_t count) {
  const std::string& path = ReaderState().part;
  int32_t got = -1;
  if (Current() && Current()->part.path() == path) {
    got = Current()->part.Read(offset, buffer, count);
  } else {
    platform::File file = platform::File::Open(path, platform::Access::kRead);
    if (file.is_open()) got = file.ReadAt(offset, buffer, count);
  }
  if (got < 0) read_failed = true;
  return std::max(got, 0);
}

void NoteGonePart(const std::string& path);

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

// An event about the entry whose header is the last one read.
ReaderEvent EventAt(ReaderEvent::Kind kind, int64_t offset) {
  const PackageReaderState& s = ReaderState();
  EntryHeader header = CurrentHeader();
  return {kind, s.part, offset, header, s.header_bytes, 0, header.name, 0, std::nullopt, ""};
}

void Tell(const ReaderEvent& event) {
  if (EventSink()) EventSink()(event);
}

void Tell(ReaderEvent::Kind kind, int64_t offset, int64_t data_bytes = 0) {
  ReaderEvent event = EventAt(kind, offset);
  event.data_bytes = data_bytes;
  Tell(event);
}

// Damage found against the part's checksums: told, and a failed copy
// "File NAME is damaged." (NAME `shown`, else the entry's name) unless
// copying has already stopped.
void NoteDamage(int64_t offset, const std::string& name, const std::string& problem, const std::string& shown = "") {
  ReaderEvent event = EventAt(ReaderEvent::kDamaged, offset);
  event.name = name;
  event.problem = problem;
  Tell(event);
  if (!CancelFlag) NoteFailedCopy(ReaderState().part, DamagedText(shown.empty() ? name : shown));
}

// Creates an empty target with the entry's date (the part's own for date 0).
// True when it was made.
bool MakeEmptyFile(SourceFile& part, const std::string& target, uint32_t date) {
  if (CancelFlag) return false;
  if (date == 0) date = part.is_open() ? uint32_t(part.DosDateTime()) : 0;
  platform::File file = platform::File::Create(target);
  if (!file.is_open()) {
    NoteFailedCopy(target);
    return false;
  }
  if (date != 0 && date != uint32_t(-1)) file.SetDosDateTime(date);
  file.Close();
  if (ReadBackCopies::active() && !ReadBackMatches(target, 0, 0)) {
    platform::DeleteFile(target);
    if (!CancelFlag) NoteFailedCopy(target);
    return false;
  }
  platform::SetAttributes(target, platform::kArchive);
  return true;
}

// Checks the last header read against the next record of the part's
// checksums and moves on to the record after it. The CRC-32 its data must
// have, or none when the part has no checksums; false when it does not
// match (the damage is noted).
bool MatchesNextRecord(int64_t header_at, std::optional<uint32_t>& data_crc) {
  PackageReaderState& s = ReaderState();
  if (!s.checks) return true;
  const EntryHeader header = CurrentHeader();
  if (s.next_check >= s.checks->size()) {
    NoteDamage(header_at, header.name, "the part goes on behind the entries its checksums list", s.part);
    return false;
  }
  const EntryChecksum& record = (*s.checks)[s.next_check++];
  std::string problem;
  if (s.header_bytes < kEntryHeaderSize) problem = "the part ends inside its header";
  else if (header.name_length != int(record.name.size()) || header.name != record.name) problem = "its name differs";
  else if (header.size != record.size) problem = "its size differs";
  else if (HeaderCrc(s.header) != record.header_crc) problem = "its header does not match its checksum";
  if (!problem.empty()) {
    NoteDamage(header_at, record.name, problem);
    return false;
  }
  data_crc = record.data_crc;
  return true;
}

// Tells how the copy of an entry ended.
void TellCopy(int64_t header_at, int result, const CopyCheck& check, const SourceFile& part) {
  const EntryHeader header = CurrentHeader();
  ReaderEvent event = EventAt(result == kCopied    ? ReaderEvent::kUnpacked
                              : result == kDamaged ? ReaderEvent::kDamaged
                                                   : ReaderEvent::kFailed,
                              header_at);
  event.crc = check.crc;
  event.listed_crc = check.expected;
  if (result == kDamaged) event.problem = "its data does not match its checksum";
  Tell(event);
  if (result != kCopied || check.expected) return;
  int64_t held = part.listed_size() - (header_at + kEntryHeaderSize);
  if (held < header.size) Tell(ReaderEvent::kCutShort, header_at, std::max<int64_t>(held, 0));
}

// Unpacks the entry whose header is the last one read (at `header_at`),
// its data `offset` bytes into the part being unpacked, as folder + name.
void Unpack(Unpacking& unpacking, const std::string& folder, int64_t offset, int64_t header_at) {
  const EntryHeader header = CurrentHeader();
  CopyCheck check;
  if (!MatchesNextRecord(header_at, check.expected)) return;
  if (!IsSafeEntryName(header.name)) return Tell(ReaderEvent::kPassedOver, header_at);
  ShowCopying(header.name);
  std::string target = folder + header.name;
  int result;
  if (header.size == 0) {
    bool damaged = check.expected && *check.expected != 0;
    if (damaged) NoteFailedCopy(target, DamagedText(header.name));
    result = damaged ? kDamaged : MakeEmptyFile(unpacking.part, target, header.date) ? kCopied : kTargetUnusable;
  } else {
    result = CopyPackageEntry(unpacking.part, target, unpacking.present.MayHold(header.name), int32_t(offset),
                              header.size, header.date, &check);
    // The copier takes a source it cannot list or look at for one that is
    // not there, which it passes over; a part of the package is there, and
    // one that cannot be read fails its copy.
    if (result == kSourceUnusable) NoteGonePart(ReaderState().part);
  }
  ShowCopying("");
  if (EventSink()) TellCopy(header_at, result, check, unpacking.part);
}

// True when the last header read (at `header_at`) is whole and sound, so
// that its entry can be unpacked. One that is not ends the part: without
// checksums it is told as such; with checksums it is the damage of the
// record expected there.
bool UsableHeader(int64_t header_at) {
  const PackageReaderState& s = ReaderState();
  if (s.header_bytes == kEntryHeaderSize && !CurrentHeader().damaged() &&
      s.offset <= INT32_MAX)  // a copy addresses no data beyond that
    return true;
  if (!s.checks) {
    Tell(ReaderEvent::kDamagedHeader, header_at);
    return false;
  }
  std::optional<uint32_t> ignored;
  if (MatchesNextRecord(header_at, ignored)) NoteDamage(header_at, CurrentHeader().name, "its data lies beyond 2 GB");
  return false;
}

// The end of the entry walk of a part with checksums: every record must
// have been met (unless copying stopped on its own account).
void CheckEveryRecordMet(int64_t at) {
  const PackageReaderState& s = ReaderState();
  if (s.checks && s.next_check < s.checks->size() && !CancelFlag)
    NoteDamage(at, (*s.checks)[s.next_check].name, "the part ends before it");
}

// Reads the checksum entry at the current offset when the entry there is
// one: the part's checks are then its records, and the offset moves behind
// it. False when it is damaged (noted): nothing of the part is unpacked.
bool ReadChecks(const HeaderBytes& part_header) {
  PackageReaderState& s = ReaderState();
  s.checks.reset();
  s.next_check = 0;
  HeaderBytes header = {};
  const int32_t got = ReadPart(s.offset, header, kEntryHeaderSize);
  if (read_failed) return NoteGonePart(s.part), false;
  if (got < kEntryHeaderSize) return true;
  const EntryHeader decoded = DecodeEntryHeader(header);
  std::string start(kChecksumSignatureSize, '\0');
  start.resize(size_t(ReadPart(s.offset + kEntryHeaderSize, start.data(), kChecksumSignatureSize)));
  if (read_failed) return NoteGonePart(s.part), false;
  if (!IsChecksumEntry(decoded, start)) return true;
  std::string problem = ChecksumSizeProblem(decoded.size);
  ChecksumTable table;
  if (problem.empty()) {
    std::string data(size_t(decoded.size), '\0');
    data.resize(size_t(ReadPart(s.offset + kEntryHeaderSize, data.data(), decoded.size)));
    if (read_failed) return NoteGonePart(s.part), false;
    table = DecodeChecksums(data, part_header, header);
    problem = table.problem;
  }
  if (!problem.empty()) {
    std::memcpy(s.header, header, sizeof header);
    s.header_bytes = kEntryHeaderSize;
    NoteDamage(s.offset, decoded.name, "the checksum entry is damaged: " + problem, s.part);
    return false;
  }
  s.offset += kEntryHeaderSize + decoded.size;
  s.checks = std::move(table.records);
  return true;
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

// Part 1 behind the package header: the leading program (its header at
// the current offset, its data the first bytes of DISK1.EXE), then the
// checksum entry, then the entries.
void ExtractDisk1(const std::string& folder) {
  PackageReaderState& s = ReaderState();
  UnpackingScope scope(folder);
  HeaderBytes package_header;
  std::memcpy(package_header, s.header, sizeof package_header);
  ReadEntryHeader();  // the leading program: the first Size bytes of DISK1.EXE
  if (read_failed) return NoteGonePart(s.part);
  HeaderBytes lead;
  std::memcpy(lead, s.header, sizeof lead);
  const int lead_bytes = s.header_bytes;
  const int64_t lead_at = s.offset - kEntryHeaderSize;
  if (!ReadChecks(package_header)) return;
  std::memcpy(s.header, lead, sizeof lead);
  s.header_bytes = lead_bytes;
  if (!UsableHeader(lead_at)) return;
  Unpack(scope.unpacking(), folder, 0, lead_at);
  ExtractEntries(folder);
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
  s.header_bytes = ReadPart(s.offset, s.header, kEntryHeaderSize);
  s.offset += kEntryHeaderSize;
}

void ExtractEntries(const std::string& folder) {
  PackageReaderState& s = ReaderState();
  UnpackingScope scope(folder);
  do {
    std::memset(s.header, 0, sizeof s.header);
    s.header_bytes = ReadPart(s.offset, s.header, kEntryHeaderSize);
    if (read_failed) return NoteGonePart(s.part);
    if (s.header_bytes == 0) return CheckEveryRecordMet(s.offset);  // the end of the part
    const int64_t header_at = s.offset;
    s.offset += kEntryHeaderSize;
    if (!UsableHeader(header_at)) return;  // damaged: nothing behind it is trusted
    Unpack(scope.unpacking(), folder, s.offset, header_at);
    s.offset += CurrentHeader().size;
  } while (!CancelFlag);
}

void ExtractPart(int n, const std::string& folder) {
  PackageReaderState& s = ReaderState();
  s.checks.reset();
  read_failed = false;
  if (n == 1) {
    if (!LocatePackage() || read_failed) return NoteGonePart(SetupDir + kPartNames[0]);
    ExtractDisk1(folder);
  } else if (n == 2 || n == 3) {
    s.part = SetupDir + kPartNames[n - 1];
    if (!platform::FileExists(s.part)) return NoteGonePart(s.part);
    UnpackingScope scope(folder);
    s.offset = 0;
    ReadEntryHeader();  // the part header
    if (read_failed) return NoteGonePart(s.part);
    HeaderBytes part_header;
    std::memcpy(part_header, s.header, sizeof part_header);
    if (ReadChecks(part_header)) ExtractEntries(folder);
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
  LogStep("package in " + SetupDir, problem.empty() ? "version " + PackageVersion : problem);
  if (problem.empty()) return true;
  ShowSetupBox(problem, ui::ErrorBoxButtons::kOk);
  ui::Terminate();
  return false;
}

}  // namespace setup
