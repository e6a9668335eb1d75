// Parts led by a checksum entry: written by the tests' own writer
// (package_bytes.h), unpacked by the setup's reader and copier over an older
// installation. A change of one byte anywhere in any entry is a failed copy
// "File NAME is damaged." that replaces no file; a damaged checksum entry
// unpacks nothing of its part.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/temp_drives.h"
#include "package_bytes.h"
#include "platform/file_system.h"
#include "setup/checksum_entry.h"
#include "setup/entry_names.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"

using package_bytes::Entry;
using testing_support::TempDrives;

namespace {

constexpr int64_t kMarkerAt = 58000;
constexpr char kCheckedVersion[] = "7.42";

// Where a stretch of bytes lies in a part, and what the setup says when one
// of its bytes changes.
struct Region {
  std::string what;
  int part;  // 1 to 3
  int64_t at, size;
  std::vector<std::string> messages;  // any of these
  std::string entry;                  // the file that must stay old ("" none)
};

class PackageChecksumsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drive C: in memory where mounting is permitted: the table of changes
    // installs hundreds of times, and each file put in place over a disk
    // costs a flush.
    mounted_ = mount("tmpfs", drives_.Host('C').c_str(), "tmpfs", 0, "size=4m") == 0;
    lead_ = {"LEAD.EXE", package_bytes::Pattern(300, 3)};
    parts_[1] = {{"INSTALL.EXE", package_bytes::Pattern(100, 4)},
                 {"EMPTY.DAT", ""},
                 {"A.DAT", package_bytes::Pattern(9000, 5)}};  // three chunks
    parts_[2] = {{"B.DAT", "bravo"}};
    parts_[3] = {{"C.DAT", package_bytes::Pattern(5000, 6)}, {"D.DAT", "d"}};
    WritePackage();
    setup::SetLabel1Sink([this](const std::string& text) { labels_.push_back(text); });
  }
  void TearDown() override {
    setup::SetLabel1Sink(nullptr);
    setup::FailedCopy = {};
    if (mounted_) umount2(drives_.Host('C').c_str(), MNT_DETACH);
  }

  void WritePackage() {
    parts_bytes_[1] = package_bytes::CheckedDisk1(kCheckedVersion, lead_, parts_[1], kMarkerAt);
    parts_bytes_[2] = package_bytes::CheckedPart(kCheckedVersion, parts_[2]);
    parts_bytes_[3] = package_bytes::CheckedPart(kCheckedVersion, parts_[3]);
    for (int n = 1; n <= 3; ++n) WritePart(n, parts_bytes_[n]);
  }
  void WritePart(int n, const std::string& bytes) {
    TempDrives::WriteFile(drives_.Host('C', std::string("SETUP/") + setup::kPartNames[n - 1]), bytes);
  }
  // Flips a bit of one byte of a part, in place.
  void ChangeByte(int n, int64_t at) {
    std::fstream file(drives_.Host('C', std::string("SETUP/") + setup::kPartNames[n - 1]),
                      std::ios::in | std::ios::out | std::ios::binary);
    char c = 0;
    file.seekg(at);
    file.get(c);
    file.seekp(at);
    file.put(char(c ^ 0x20));
  }
  std::string PartPath(int n) const { return std::string("C:\\SETUP\\") + setup::kPartNames[n - 1]; }

  std::vector<Entry> AllEntries() const {
    std::vector<Entry> all = {lead_};
    for (int n = 1; n <= 3; ++n) all.insert(all.end(), parts_.at(n).begin(), parts_.at(n).end());
    return all;
  }

  // An older installation: the files named (or every file of the package)
  // with other bytes.
  void WriteOldInstallation(const std::vector<std::string>& names = {}) {
    std::filesystem::remove_all(drives_.Host('C', "TALLYMAT"));
    std::filesystem::create_directories(drives_.Host('C', "TALLYMAT"));
    for (const auto& e : AllEntries())
      if (names.empty() || std::find(names.begin(), names.end(), e.name) != names.end())
        TempDrives::WriteFile(Installed(e.name), "old " + e.name);
  }
  std::string Installed(const std::string& name) const { return drives_.Host('C', "TALLYMAT/" + name); }

  // The install step's part of the work: the start-up check, then the three
  // parts into C:\TALLYMAT. The message the setup gives ("" for none).
  std::string Install() {
    setup::ResetSetupState();
    setup::FailedCopy = {};
    setup::SetupDir = "C:\\SETUP\\";
    std::string problem = setup::PackageProblem(setup::LocatePackage());
    if (!problem.empty()) return problem;
    for (int n = 1; n <= 3; ++n) setup::ExtractPart(n, "C:\\TALLYMAT\\");
    EXPECT_EQ(setup::CancelFlag, !setup::FailedCopy.message.empty());
    return setup::FailedCopy.message;
  }

  // Every file of C:\TALLYMAT with its bytes.
  std::map<std::string, std::string> InstalledFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(drives_.Host('C', "TALLYMAT")))
      files[e.path().filename().string()] = TempDrives::ReadFile(e.path().string());
    return files;
  }

  static int64_t Le32(const std::string& bytes, int64_t at) {
    int64_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[size_t(at + i)]);
    return v;
  }

  // The regions of every entry of every part, the parts' headers and their
  // checksum entries, read from the bytes as the format tables place them.
  std::vector<Region> Regions() const {
    std::vector<Region> regions;
    auto damaged = [](const std::string& name) { return "File " + name + " is damaged."; };
    for (int n = 1; n <= 3; ++n) {
      const std::string& bytes = parts_bytes_.at(n);
      const std::string part = PartPath(n);
      int64_t part_header = n == 1 ? kMarkerAt + 9 : 0;
      // A changed version is found at start: the part, or DISK2.BIN behind a
      // DISK1.EXE of another version, is invalid.
      regions.push_back({"part header", n, part_header, 31,
                         {damaged(part), "File C:\\SETUP\\" + std::string(n == 1 ? "DISK2.BIN" : setup::kPartNames[n - 1]) +
                                             " is invalid."},
                         ""});
      int64_t at = part_header + 31;
      if (n == 1) {
        regions.push_back({"leading-program header", 1, at, 31, {damaged("LEAD.EXE")}, "LEAD.EXE"});
        regions.push_back({"leading program", 1, 0, int64_t(lead_.data.size()), {damaged("LEAD.EXE")}, "LEAD.EXE"});
        at += 31;
      }
      int64_t checksums = 31 + Le32(bytes, at + 13);
      regions.push_back({"checksum entry", n, at, checksums, {damaged(part)}, ""});
      at += checksums;
      for (const auto& e : parts_.at(n)) {
        regions.push_back({e.name + " header", n, at, 31, {damaged(e.name)}, e.name});
        if (!e.data.empty()) regions.push_back({e.name + " data", n, at + 31, int64_t(e.data.size()), {damaged(e.name)}, e.name});
        at += 31 + int64_t(e.data.size());
      }
      EXPECT_EQ(at, int64_t(bytes.size())) << "the regions of part " << n << " miss bytes";
    }
    return regions;
  }

  // The offsets tried in a region: every byte of a header or of the small
  // checksum entries, the first, last and chunk-border bytes of data.
  static std::vector<int64_t> Offsets(const Region& r) {
    if (r.size <= 200) {
      std::vector<int64_t> all;
      for (int64_t i = 0; i < r.size; ++i) all.push_back(i);
      return all;
    }
    std::vector<int64_t> some = {0, r.size / 2, r.size - 1};
    for (int64_t border : {4095, 4096, 8191, 8192})
      if (border < r.size) some.push_back(border);
    return some;
  }

  TempDrives drives_{"C"};
  bool mounted_ = false;
  Entry lead_;
  std::map<int, std::vector<Entry>> parts_;
  std::map<int, std::string> parts_bytes_;
  std::vector<std::string> labels_;
};

TEST_F(PackageChecksumsTest, SoundPackageUnpacksWithoutItsChecksumEntries) {
  WriteOldInstallation();
  EXPECT_EQ(Install(), "");
  std::map<std::string, std::string> expected;
  for (const auto& e : AllEntries()) expected[e.name] = e.data;
  EXPECT_EQ(InstalledFiles(), expected);
  for (const auto& label : labels_) EXPECT_EQ(label.find(setup::kChecksumEntryName), std::string::npos) << label;
}

TEST_F(PackageChecksumsTest, OneChangedByteAnywhereInAnyEntryIsCaught) {
  int tried = 0;
  for (const Region& region : Regions()) {
    for (int64_t offset : Offsets(region)) {
      SCOPED_TRACE(region.what + ", byte " + std::to_string(offset));
      ChangeByte(region.part, region.at + offset);
      WriteOldInstallation({region.entry});
      std::string message = Install();
      EXPECT_NE(std::find(region.messages.begin(), region.messages.end(), message), region.messages.end())
          << "the setup said \"" << message << "\"";
      std::map<std::string, std::string> files = InstalledFiles();
      if (!region.entry.empty()) {
        EXPECT_EQ(files[region.entry], "old " + region.entry);
      }
      EXPECT_FALSE(files.count(setup::kCopyTemporaryName));
      EXPECT_FALSE(files.count(setup::kChecksumEntryName));
      ChangeByte(region.part, region.at + offset);  // back as it was
      ++tried;
    }
  }
  EXPECT_GT(tried, 500);
}

TEST_F(PackageChecksumsTest, DamagedChecksumEntryUnpacksNothingOfItsPart) {
  const std::string part_header = package_bytes::Header("", 0, 0, kCheckedVersion);
  const std::vector<package_bytes::Written> listed = package_bytes::AsWritten(parts_[2]);
  const std::string sound = package_bytes::ChecksumEntry(part_header, listed);
  const std::string data = sound.substr(31);
  auto with_size = [](std::string entry, uint32_t size) {
    for (int i = 0; i < 4; ++i) entry[size_t(13 + i)] = char(size >> (8 * i));
    return entry;
  };
  // Data that is wrong but closes with its own sound CRC.
  auto resealed = [&](std::string changed) {
    std::string header = sound.substr(0, 31);
    changed.resize(changed.size() - 4);
    package_bytes::Put32(changed, package_bytes::Crc(part_header + header + changed));
    return header + changed;
  };
  std::string long_name = data, negative = data, other_layout = data;
  long_name[12] = char(13);
  negative[12 + 16] = char(0x80);
  other_layout[8] = char(2);
  struct Case {
    const char* what;
    std::string entry;  // in place of the sound checksum entry
  } cases[] = {
      {"no signature, its name sound", sound.substr(0, 31) + "X" + data.substr(1)},
      {"another name, the signature sound", package_bytes::Header("~TMSUMS.CRD", int32_t(data.size()), 0, "") + data},
      {"a size no checksum entry has", with_size(sound, uint32_t(data.size() + 1)) + data + "x"},
      {"a size of 2 GB", with_size(sound, 0x7FFFFFF0) + data},
      {"a negative size", with_size(sound, 0xFFFFFFF0) + data},
      {"a count that does not fit its size", resealed(data.substr(0, 10) + std::string("\x02\x00", 2) + data.substr(12))},
      {"its own CRC wrong", sound.substr(0, sound.size() - 1) + char(sound.back() ^ 1)},
      {"a record's name longer than 12", resealed(long_name)},
      {"a record's size negative", resealed(negative)},
      {"a layout not known", resealed(other_layout)},
      {"the part ends inside it", sound.substr(0, sound.size() - 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string rest = c.entry.size() == sound.size() - 5 ? "" : package_bytes::Entries(parts_[2]);
    WritePart(2, part_header + c.entry + rest);
    std::filesystem::remove_all(drives_.Host('C', "TALLYMAT"));
    std::filesystem::create_directories(drives_.Host('C', "TALLYMAT"));
    setup::ResetSetupState();
    setup::FailedCopy = {};
    setup::SetupDir = "C:\\SETUP\\";
    labels_.clear();
    setup::ExtractPart(2, "C:\\TALLYMAT\\");
    EXPECT_TRUE(setup::CancelFlag);
    EXPECT_EQ(setup::FailedCopy.message, "File C:\\SETUP\\DISK2.BIN is damaged.");
    EXPECT_TRUE(InstalledFiles().empty());
    EXPECT_TRUE(labels_.empty());
  }
}

TEST_F(PackageChecksumsTest, PartThatDoesNotHoldWhatItsChecksumsListFails) {
  const std::string part = parts_bytes_[3];
  const std::string d_entry = package_bytes::Entries({parts_[3][1]});
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
    std::vector<std::string> installed;  // of C.DAT, D.DAT
  } cases[] = {
      {"the last entry gone", part.substr(0, part.size() - d_entry.size()), "File D.DAT is damaged.", {"C.DAT"}},
      {"the part ends inside the last header", part.substr(0, part.size() - d_entry.size() + 10),
       "File D.DAT is damaged.", {"C.DAT"}},
      {"the part ends inside data", part.substr(0, part.size() - d_entry.size() - 1), "File C.DAT is damaged.", {}},
      {"an entry more", part + package_bytes::Entries({{"E.DAT", "e"}}), "File C:\\SETUP\\DISK3.BIN is damaged.",
       {"C.DAT", "D.DAT"}},
      {"a byte more", part + "x", "File C:\\SETUP\\DISK3.BIN is damaged.", {"C.DAT", "D.DAT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WritePart(3, c.bytes);
    std::filesystem::remove_all(drives_.Host('C', "TALLYMAT"));
    std::filesystem::create_directories(drives_.Host('C', "TALLYMAT"));
    setup::ResetSetupState();
    setup::FailedCopy = {};
    setup::SetupDir = "C:\\SETUP\\";
    setup::ExtractPart(3, "C:\\TALLYMAT\\");
    EXPECT_EQ(setup::FailedCopy.message, c.message);
    std::vector<std::string> installed;
    for (const auto& [name, bytes] : InstalledFiles()) installed.push_back(name);
    EXPECT_EQ(installed, c.installed);
  }
}

TEST_F(PackageChecksumsTest, ReaderTellsTheCrcOfEveryFileAndWhetherItWasChecked) {
  // Part 2 with checksums, part 3 without.
  WritePart(3, package_bytes::Part(kCheckedVersion, parts_[3]));
  std::vector<setup::ReaderEvent> events;
  setup::SetReaderEventSink([&](const setup::ReaderEvent& e) { events.push_back(e); });
  std::filesystem::create_directories(drives_.Host('C', "TALLYMAT"));
  setup::ResetSetupState();
  setup::SetupDir = "C:\\SETUP\\";
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  setup::ExtractPart(3, "C:\\TALLYMAT\\");
  setup::SetReaderEventSink(nullptr);
  ASSERT_EQ(events.size(), 3u);
  for (size_t i = 0; i < events.size(); ++i) {
    const Entry& e = i == 0 ? parts_[2][0] : parts_[3][i - 1];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(events[i].kind, setup::ReaderEvent::kUnpacked);
    EXPECT_EQ(events[i].name, e.name);
    EXPECT_EQ(events[i].crc, package_bytes::Crc(e.data));
    EXPECT_EQ(events[i].listed_crc.has_value(), i == 0);
  }
}

// A setup that does not know the checksum entry unpacks an entry when its
// header is sound (name length at most 12, size not negative) and its name
// is safe; the checksum entry is such an entry, of a name no file of the
// application may have, so that setup writes it as the small file
// ~TMSUMS.CRC and goes on.
TEST_F(PackageChecksumsTest, ChecksumEntryIsAHarmlessFileToASetupThatDoesNotKnowIt) {
  const std::string& part = parts_bytes_[2];
  unsigned char header[setup::kEntryHeaderSize];
  std::memcpy(header, part.data() + 31, sizeof header);
  setup::EntryHeader decoded = setup::DecodeEntryHeader(header);
  EXPECT_FALSE(decoded.damaged());
  EXPECT_EQ(decoded.name, "~TMSUMS.CRC");
  EXPECT_TRUE(setup::IsSafeEntryName(decoded.name));
  EXPECT_FALSE(setup::IsDeviceName(decoded.name));
  // The entries behind it follow at once, as behind any entry.
  EXPECT_EQ(part.substr(size_t(31 + 31 + decoded.size), 31), package_bytes::Header("B.DAT", 5, parts_[2][0].date, ""));
}

}  // namespace
