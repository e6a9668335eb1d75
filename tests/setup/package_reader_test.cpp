// The package reader: marker scan, part checks and the entry walk, on real
// package files written by the tests' own writer (package_bytes.h).
#include "setup/package_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "common/temp_drives.h"
#include "package_bytes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/file_copier.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"
#include "ui/headless/headless.h"

using package_bytes::Entry;
using testing_support::TempDrives;

namespace {

class PackageReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup::ResetSetupState();
    setup::FailedCopy = {};
    setup::SetupDir = "C:\\SETUP\\";
    TempDrives::WriteFile(drives_.Host('C', "SETUP/README"), "");
    TempDrives::WriteFile(drives_.Host('C', "TALLYMAT/README"), "");
    setup::SetLabel1Sink([this](const std::string& text) { labels_.push_back(text); });
  }
  void TearDown() override {
    setup::SetLabel1Sink(nullptr);
    setup::FailedCopy = {};
  }
  void WritePart(const std::string& name, const std::string& bytes) {
    TempDrives::WriteFile(drives_.Host('C', "SETUP/" + name), bytes);
  }
  std::string Installed(const std::string& name) { return TempDrives::ReadFile(drives_.Host('C', "TALLYMAT/" + name)); }
  bool IsInstalled(const std::string& name) { return TempDrives::Exists(drives_.Host('C', "TALLYMAT/" + name)); }
  int32_t InstalledDate(const std::string& name) {
    return platform::File::Open("C:\\TALLYMAT\\" + name, platform::Access::kRead).GetDosDateTime();
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : ui::headless::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  TempDrives drives_{"C"};
  std::vector<std::string> labels_;
};

TEST_F(PackageReaderTest, MarkerScan) {
  const int64_t kFirstBorder = 58000 + 4096;
  struct Case {
    const char* what;
    int64_t file_size;  // bytes before the marker when it is placed
    int64_t marker_at;  // -1: no marker
    bool found;
  } cases[] = {
      {"at 58000 exactly", 58000, 58000, true},
      {"across the first window border", 0, kFirstBorder - 4, true},
      {"the last byte in the first window", 0, kFirstBorder - 9, true},
      {"in the last window below 500000", 0, 499396 + 4096 - 9, true},
      {"more than 4096 past 500000", 0, 500000 + 4097, false},
      {"before 58000", 0, 57990, false},
      {"short file without marker", 70000, -1, false},
      {"file shorter than 58000", 1000, -1, false},
      {"file ending at a window border", 58000 + 4087 * 3 + 9, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    if (c.marker_at >= 0) {
      bytes.assign(size_t(c.marker_at), 'x');
      bytes += "etamyllaT" + package_bytes::Header("", 0, 0, "7.4") + std::string(5000, 'y');
    } else {
      bytes.assign(size_t(c.file_size), 'x');
    }
    WritePart("DISK1.EXE", bytes);
    setup::PackageVersion = "before";
    EXPECT_EQ(setup::LocatePackage(), c.found);
    EXPECT_EQ(setup::PackageVersion, c.found ? "7.4" : "before");
    if (c.found) {
      EXPECT_EQ(setup::ReaderState().offset, c.marker_at + 40);
    }
  }
}

TEST_F(PackageReaderTest, MissingDisk1HasNoPackage) {
  EXPECT_FALSE(setup::LocatePackage());
  EXPECT_EQ(setup::PackageVersion, "");
}

TEST_F(PackageReaderTest, ValidatePartsMessages) {
  struct Case {
    const char* what;
    const char* disk2;  // nullptr: missing
    const char* disk3;
    std::string message;  // "" when both pass
  } cases[] = {
      {"both sound", "7.4", "7.4", ""},
      {"DISK2.BIN missing", nullptr, "7.4", "File C:\\SETUP\\DISK2.BIN not found."},
      {"DISK3.BIN missing", "7.4", nullptr, "File C:\\SETUP\\DISK3.BIN not found."},
      {"a longer version is no match", "7.42", "7.4", "File C:\\SETUP\\DISK2.BIN is invalid."},
      {"a shorter version is no match", "7.4", "7.", "File C:\\SETUP\\DISK3.BIN is invalid."},
      {"case counts", "7.4A", "7.4a", "File C:\\SETUP\\DISK3.BIN is invalid."},
      {"an empty part", "", "7.4", "File C:\\SETUP\\DISK2.BIN is invalid."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::headless::Reset();
    setup::PackageVersion = std::string(c.what) == "case counts" ? "7.4A" : "7.4";
    platform::DeleteFile("C:\\SETUP\\DISK2.BIN");
    platform::DeleteFile("C:\\SETUP\\DISK3.BIN");
    if (c.disk2) WritePart("DISK2.BIN", *c.disk2 ? package_bytes::Part(c.disk2, {}) : "");
    if (c.disk3) WritePart("DISK3.BIN", package_bytes::Part(c.disk3, {}));
    EXPECT_EQ(setup::ValidateParts(true), c.message.empty());
    EXPECT_EQ(Boxes(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(ui::Terminated(), !c.message.empty());
  }
}

TEST_F(PackageReaderTest, ShortPartHeaderNeverMatchesAnEarlierOne) {
  // Every byte the header holds could match an empty version; a read of
  // fewer than 31 bytes must still fail.
  setup::PackageVersion = "";
  WritePart("DISK2.BIN", package_bytes::Part("", {}));
  WritePart("DISK3.BIN", package_bytes::Part("", {}).substr(0, 30));
  EXPECT_FALSE(setup::ValidateParts(true));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"File C:\\SETUP\\DISK3.BIN is invalid."});
}

TEST_F(PackageReaderTest, UnpacksAllThreeParts) {
  Entry lead{"INSTALL.EXE", package_bytes::Pattern(30000, 5), 0x5A210000};
  std::vector<Entry> part1 = {{"A.DAT", package_bytes::Pattern(10000, 1)}, {"B.TXT", "bee", 0x4B2D6000}};
  std::vector<Entry> part2 = {{"C.DAT", package_bytes::Pattern(8192, 2)}};
  std::vector<Entry> part3 = {{"D.DAT", "", 0x4B2D6001}, {"E.DAT", "after an empty one"}};
  WritePart("DISK1.EXE", package_bytes::Disk1("7.4", lead, part1, 60000));
  WritePart("DISK2.BIN", package_bytes::Part("7.4", part2));
  WritePart("DISK3.BIN", package_bytes::Part("7.4", part3));
  ASSERT_TRUE(platform::SetAttributes("C:\\SETUP\\DISK2.BIN", platform::kReadOnly));
  for (int n = 1; n <= 3; ++n) setup::ExtractPart(n, "C:\\TALLYMAT\\");

  EXPECT_EQ(setup::PackageVersion, "7.4");
  EXPECT_FALSE(setup::CancelFlag);
  std::vector<Entry> all = {lead};
  for (auto* part : {&part1, &part2, &part3}) all.insert(all.end(), part->begin(), part->end());
  for (const auto& e : all) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(Installed(e.name), e.data);
    EXPECT_EQ(InstalledDate(e.name), int32_t(e.date));
    EXPECT_EQ(platform::GetAttributes("C:\\TALLYMAT\\" + e.name), platform::kArchive);
  }
  EXPECT_EQ(labels_, (std::vector<std::string>{"Copying INSTALL.EXE", "", "Copying A.DAT", "", "Copying B.TXT", "",
                                               "Copying C.DAT", "", "Copying D.DAT", "", "Copying E.DAT", ""}));
}

TEST_F(PackageReaderTest, MissingPartIsAFailedCopyWithItsOwnMessage) {
  // The part was there at start (the wizard checked it): gone now, it stops
  // the copying like a failed copy, with the part's message for the wizard.
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(labels_.empty());
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.path, "C:\\SETUP\\DISK2.BIN");
  EXPECT_EQ(setup::FailedCopy.message, "File C:\\SETUP\\DISK2.BIN not found.");
  // Once copying has stopped, a further missing part changes nothing.
  setup::ExtractPart(1, "C:\\TALLYMAT\\");
  EXPECT_EQ(setup::FailedCopy.path, "C:\\SETUP\\DISK2.BIN");
  // Part numbers other than 1 to 3 do nothing at all.
  setup::ResetSetupState();
  setup::SetupDir = "C:\\SETUP\\";
  setup::FailedCopy = {};
  WritePart("DISK3.BIN", package_bytes::Part("7.4", {{"X", "x"}}));
  setup::ExtractPart(0, "C:\\TALLYMAT\\");
  setup::ExtractPart(4, "C:\\TALLYMAT\\");
  EXPECT_FALSE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.path, "");
  EXPECT_FALSE(IsInstalled("X"));
}

TEST_F(PackageReaderTest, EntryThatCannotBeCreatedStopsThePart) {
  // B.DAT's target is a folder: it cannot be created.
  TempDrives::WriteFile(drives_.Host('C', "TALLYMAT/B.DAT/INSIDE"), "");
  WritePart("DISK2.BIN", package_bytes::Part("7.4", {{"A.DAT", "aaa"}, {"B.DAT", "bbb"}, {"C.DAT", "ccc"}}));
  WritePart("DISK3.BIN", package_bytes::Part("7.4", {{"D.DAT", "ddd"}}));
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_EQ(Installed("A.DAT"), "aaa");
  EXPECT_FALSE(IsInstalled("C.DAT"));
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.path, "C:\\TALLYMAT\\B.DAT");
  EXPECT_EQ(labels_, (std::vector<std::string>{"Copying A.DAT", "", "Copying B.DAT", ""}));
  // A part unpacked afterwards attempts its first entry, which is abandoned.
  labels_.clear();
  setup::ExtractPart(3, "C:\\TALLYMAT\\");
  EXPECT_FALSE(IsInstalled("D.DAT"));
  EXPECT_EQ(labels_, (std::vector<std::string>{"Copying D.DAT", ""}));
}

TEST_F(PackageReaderTest, CancelStopsTheWalkAfterTheEntry) {
  WritePart("DISK2.BIN", package_bytes::Part("7.4", {{"A.DAT", "aaa"}, {"B.DAT", "bbb"}}));
  ui::headless::OnPump([] { setup::CancelFlag = true; });
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_FALSE(IsInstalled("A.DAT"));
  EXPECT_FALSE(IsInstalled("B.DAT"));
  EXPECT_EQ(setup::FailedCopy.path, "");
}

TEST_F(PackageReaderTest, UnsafeNamesArePassedOver) {
  const char* names[] = {"..\\EVIL",  "A/../../X", "..",      "C:X",    "\\ROOT",   "/ROOT", "",
                         "CON",       "nul.txt",   "Lpt1",    "COM9.D", "AUX .X",  "PRN",   "SUB\\CON",
                         ".",         "A\\.\\B"};
  std::vector<Entry> entries;
  for (const char* name : names) entries.push_back({name, "evil"});
  entries.push_back({"GOOD.DAT", "good"});
  entries.push_back({"COM0", "zero"});  // not a device
  TempDrives::WriteFile(drives_.Host('C', "TALLYMAT/SUB/KEEP"), "");
  WritePart("DISK2.BIN", package_bytes::Part("7.4", entries));
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_EQ(Installed("GOOD.DAT"), "good");
  EXPECT_EQ(Installed("COM0"), "zero");
  EXPECT_FALSE(setup::CancelFlag);
  EXPECT_EQ(labels_, (std::vector<std::string>{"Copying GOOD.DAT", "", "Copying COM0", ""}));
  EXPECT_FALSE(TempDrives::Exists(drives_.Host('C', "EVIL")));
  EXPECT_FALSE(TempDrives::Exists(drives_.Host('C', "X")));
  EXPECT_FALSE(TempDrives::Exists(drives_.Host('C', "ROOT")));
}

TEST_F(PackageReaderTest, NamesWindowsRefusesArePassedOver) {
  // Cut at the NUL, the first three would write the printer port, the
  // serial port and the console; the fourth the folder above.
  using namespace std::string_literals;
  std::vector<Entry> entries = {{"LPT1\0AB"s, "evil"}, {"COM1\0.TXT"s, "evil"}, {"CON\0X"s, "evil"},
                                {"..\0"s, "evil"},     {"A\x01.DAT", "evil"},   {"A?.DAT", "evil"},
                                {"COM\xB9", "evil"},   {"GOOD.DAT", "good"}};
  WritePart("DISK2.BIN", package_bytes::Part("7.4", entries));
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_EQ(Installed("GOOD.DAT"), "good");
  EXPECT_FALSE(setup::CancelFlag);
  EXPECT_EQ(labels_, (std::vector<std::string>{"Copying GOOD.DAT", ""}));
  std::vector<std::string> installed;
  for (const auto& e : std::filesystem::directory_iterator(drives_.Host('C', "TALLYMAT")))
    installed.push_back(e.path().filename().string());
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(installed, (std::vector<std::string>{"GOOD.DAT", "README"}));
}

TEST_F(PackageReaderTest, DamagedPartStopsWithoutAFile) {
  std::string first = package_bytes::Entries({{"A.DAT", "aaa"}});
  std::string after = package_bytes::Entries({{"C.DAT", "ccc"}});
  struct Case {
    const char* what;
    std::string rest;  // behind the first entry, to the end of the part
  } cases[] = {
      {"name length above 12", package_bytes::Header("BADNAME.DAT", 3, 0, "", 13) + "bbb" + after},
      {"negative size", package_bytes::Header("B.DAT", -5, 0, "") + "bbb" + after},
      {"part ends inside a header", package_bytes::Header("B.DAT", 3, 0, "").substr(0, 30)},
      {"one byte of a header", std::string(1, '\5')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup::ResetSetupState();
    setup::SetupDir = "C:\\SETUP\\";
    for (const char* name : {"A.DAT", "B.DAT", "BADNAME.DAT", "C.DAT"})
      platform::DeleteFile("C:\\TALLYMAT\\" + std::string(name));
    WritePart("DISK2.BIN", package_bytes::Part("7.4", {}) + first + c.rest);
    setup::ExtractPart(2, "C:\\TALLYMAT\\");
    EXPECT_EQ(Installed("A.DAT"), "aaa");
    EXPECT_FALSE(IsInstalled("B.DAT"));
    EXPECT_FALSE(IsInstalled("BADNAME.DAT"));
    EXPECT_FALSE(IsInstalled("C.DAT"));
    EXPECT_FALSE(setup::CancelFlag);
  }
}

TEST_F(PackageReaderTest, PartEndingInsideDataGivesAShortLastFile) {
  std::string part = package_bytes::Part("7.4", {{"A.DAT", "aaa"}, {"B.DAT", "0123456789"}});
  WritePart("DISK2.BIN", part.substr(0, part.size() - 4));
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_EQ(Installed("A.DAT"), "aaa");
  EXPECT_EQ(Installed("B.DAT"), "012345");
  EXPECT_FALSE(setup::CancelFlag);
}

TEST_F(PackageReaderTest, EmptyEntryTakesItsDateWithoutTheCopier) {
  // Were the copier asked for size 0, it would copy the rest of the part.
  WritePart("DISK2.BIN", package_bytes::Part("7.4", {{"EMPTY", "", 0x4B2D6000}, {"NEXT", "next"}}));
  TempDrives::WriteFile(drives_.Host('C', "TALLYMAT/EMPTY"), "old contents");
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_EQ(Installed("EMPTY"), "");
  EXPECT_EQ(InstalledDate("EMPTY"), 0x4B2D6000);
  EXPECT_EQ(Installed("NEXT"), "next");
}

TEST_F(PackageReaderTest, EmptyEntryAfterCancelMakesNoFile) {
  WritePart("DISK2.BIN", package_bytes::Part("7.4", {{"EMPTY", ""}}));
  setup::CancelFlag = true;
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  EXPECT_FALSE(IsInstalled("EMPTY"));
}

TEST_F(PackageReaderTest, ExtractIntoDisketteRoot) {
  TempDrives floppy("CA");
  setup::SetupDir = "C:\\SETUP\\";
  TempDrives::WriteFile(floppy.Host('C', "SETUP/DISK2.BIN"), package_bytes::Part("7.4", {{"F.DAT", "ff"}}));
  setup::ExtractPart(2, "A:\\");
  EXPECT_EQ(TempDrives::ReadFile(floppy.Host('A', "F.DAT")), "ff");
}

}  // namespace
