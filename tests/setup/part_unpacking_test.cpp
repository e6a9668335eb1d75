// Unpacking a part opened once for all its entries and read in blocks: a
// pump after every 4096 bytes of data whatever the reads, an entry that
// fails in its middle, the same-file test taken from the folder's listing,
// and a package large enough to cross every read block.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "common/temp_drives.h"
#include "package_bytes.h"
#include "platform/file.h"
#include "setup/file_copier.h"
#include "setup/folder_names.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "setup/source_file.h"
#include "setup/status_label.h"
#include "ui/headless/headless.h"

using package_bytes::Entry;
using testing_support::TempDrives;

namespace {

constexpr char kPart2[] = "C:\\SETUP\\DISK2.BIN";

class PartUnpackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Restart();
    TempDrives::WriteFile(drives_.Host('C', "TALLYMAT/README"), "");
    setup::SetLabel1Sink([this](const std::string& text) { label_ = text; });
  }
  void TearDown() override {
    setup::SetLabel1Sink(nullptr);
    setup::SetUnreadableByte("", 0);
    setup::FailedCopy = {};
  }
  // A fresh start of the setup's state, the package in C:\SETUP.
  void Restart() {
    setup::ResetSetupState();
    setup::FailedCopy = {};
    setup::SetupDir = "C:\\SETUP\\";
    ui::headless::Reset();
  }
  void WritePart(const std::string& name, const std::string& bytes) {
    TempDrives::WriteFile(drives_.Host('C', "SETUP/" + name), bytes);
  }
  std::string Host(const std::string& relative) { return drives_.Host('C', relative); }
  bool IsInstalled(const std::string& name) { return TempDrives::Exists(Host("TALLYMAT/" + name)); }
  std::string Installed(const std::string& name) { return TempDrives::ReadFile(Host("TALLYMAT/" + name)); }
  // The size of the copier's temporary file, -1 when there is none.
  long PartialSize() {
    struct stat st;
    return stat(Host(std::string("TALLYMAT/") + setup::kCopyTemporaryName).c_str(), &st) == 0 ? long(st.st_size) : -1;
  }

  TempDrives drives_{"C"};
  std::string label_;
};

// Entries whose data crosses the 64 KB read blocks at uneven offsets.
std::vector<Entry> BlockCrossingEntries() {
  return {{"A.DAT", package_bytes::Pattern(70001, 1)},
          {"B.DAT", package_bytes::Pattern(4096 * 20, 2)},
          {"C.DAT", package_bytes::Pattern(5, 3)},
          {"D.DAT", package_bytes::Pattern(131072 + 3, 4)}};
}

// The pumps of one entry's copy: one per chunk, one for an empty entry.
int Chunks(size_t size) { return std::max(1, int((size + setup::kCopyChunk - 1) / setup::kCopyChunk)); }

TEST_F(PartUnpackingTest, PumpAfterEvery4096BytesWhateverTheReads) {
  const std::vector<Entry> entries = BlockCrossingEntries();
  WritePart("DISK2.BIN", package_bytes::CheckedPart("7.4", entries));
  // The pumps while each entry is copied under the temporary name.
  std::map<std::string, int> pumps;
  ui::headless::OnPump([&] {
    if (PartialSize() >= 0) ++pumps[label_];
  });
  setup::ExtractPart(2, "C:\\TALLYMAT\\");
  for (const auto& e : entries) {
    EXPECT_EQ(pumps["Copying " + e.name], Chunks(e.data.size())) << e.name;
    EXPECT_EQ(Installed(e.name), e.data) << e.name;
  }
  EXPECT_FALSE(setup::CancelFlag);
}

TEST_F(PartUnpackingTest, CancelIsAnsweredAtTheNextChunk) {
  // D.DAT's copy is cancelled at a pump early in it, around 64 KB (where
  // reads of one block give way to the next, and so do writes) and late in
  // it: the copy makes no further pump.
  const std::vector<Entry> entries = BlockCrossingEntries();
  const std::string part = package_bytes::CheckedPart("7.4", entries);
  for (int cancel_at : {1, 15, 16, 17, 32}) {
    SCOPED_TRACE("Cancel at D.DAT's pump " + std::to_string(cancel_at));
    Restart();
    WritePart("DISK2.BIN", part);
    for (const auto& e : entries) unlink(Host("TALLYMAT/" + e.name).c_str());
    int pumps = 0;
    ui::headless::OnPump([&] {
      if (label_ != "Copying D.DAT") return;
      if (++pumps == cancel_at) setup::CancelFlag = true;
    });
    setup::ExtractPart(2, "C:\\TALLYMAT\\");
    EXPECT_EQ(pumps, cancel_at);
    EXPECT_TRUE(setup::CancelFlag);
    EXPECT_EQ(setup::FailedCopy.path, "");
    EXPECT_FALSE(IsInstalled("D.DAT"));
    EXPECT_EQ(PartialSize(), -1);
    EXPECT_EQ(Installed("C.DAT"), entries[2].data);
  }
}

TEST_F(PartUnpackingTest, EntryFailingInItsMiddleEndsThePartAsBefore) {
  // A.DAT, B.DAT, C.DAT in part 2, B.DAT crossing two read blocks; a later
  // part attempts its first entry only, and the part unpacked again, once
  // the fault is gone, gives every file whole.
  const std::vector<Entry> entries = {{"A.DAT", package_bytes::Pattern(3000, 1)},
                                      {"B.DAT", package_bytes::Pattern(150000, 2)},
                                      {"C.DAT", package_bytes::Pattern(9000, 3)}};
  const std::string part = package_bytes::CheckedPart("7.4", entries);
  const int64_t b_data = int64_t(part.find(entries[1].data));
  const int64_t c_data = int64_t(part.rfind(entries[2].data));
  std::vector<std::string> labels;
  setup::SetLabel1Sink([&](const std::string& text) {
    label_ = text;
    if (!text.empty()) labels.push_back(text);
  });
  struct Case {
    const char* what;
    int64_t unreadable;  // a byte of part 2 that cannot be read, or -1
    int cancel_at;       // Cancel at that pump of B.DAT's copy, or -1
    std::vector<std::string> whole;
    std::string failed;  // FailedCopy.path
  } cases[] = {
      {"a bad sector in B.DAT's second block", b_data + 100000, -1, {"A.DAT"}, "C:\\TALLYMAT\\B.DAT"},
      {"a bad sector in C.DAT's first chunk, inside B.DAT's last block", c_data + 10, -1, {"A.DAT", "B.DAT"},
       "C:\\TALLYMAT\\C.DAT"},
      {"Cancel in B.DAT's second block", -1, 20, {"A.DAT"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    WritePart("DISK2.BIN", part);
    WritePart("DISK3.BIN", package_bytes::CheckedPart("7.4", {{"D.DAT", "ddd"}}));
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT", "D.DAT"}) unlink(Host(std::string("TALLYMAT/") + name).c_str());
    setup::SetUnreadableByte(c.unreadable >= 0 ? kPart2 : "", c.unreadable);
    int b_pumps = 0;
    ui::headless::OnPump([&] {
      if (label_ == "Copying B.DAT" && ++b_pumps == c.cancel_at) setup::CancelFlag = true;
    });
    labels.clear();
    setup::ExtractPart(2, "C:\\TALLYMAT\\");
    setup::ExtractPart(3, "C:\\TALLYMAT\\");
    std::vector<std::string> whole;
    for (const auto& e : entries)
      if (IsInstalled(e.name)) {
        EXPECT_EQ(Installed(e.name), e.data) << e.name;
        whole.push_back(e.name);
      }
    EXPECT_EQ(whole, c.whole);
    EXPECT_FALSE(IsInstalled("D.DAT"));
    EXPECT_EQ(PartialSize(), -1);
    EXPECT_TRUE(setup::CancelFlag);
    EXPECT_EQ(setup::FailedCopy.path, c.failed);
    std::vector<std::string> attempted;
    for (const auto& name : c.whole) attempted.push_back("Copying " + name);
    attempted.push_back("Copying " + std::string(c.whole.size() == 1 ? "B.DAT" : "C.DAT"));
    attempted.push_back("Copying D.DAT");
    EXPECT_EQ(labels, attempted);

    setup::SetUnreadableByte("", 0);
    Restart();
    setup::ExtractPart(2, "C:\\TALLYMAT\\");
    for (const auto& e : entries) EXPECT_EQ(Installed(e.name), e.data) << e.name;
    EXPECT_FALSE(setup::CancelFlag);
  }
}

TEST_F(PartUnpackingTest, TargetThatIsThePartIsLeftAlone) {
  // The part's own name, in another case, unpacked into the part's folder;
  // and a link to the part in the install folder under an entry's name:
  // both are the part, so nothing is done for them.
  const std::string part = package_bytes::Part("7.4", {{"disk2.bin", "not the part"},
                                                       {"LINK.DAT", "not the part either"},
                                                       {"NEW.DAT", "new"}});
  WritePart("DISK2.BIN", part);
  ASSERT_EQ(link(Host("SETUP/DISK2.BIN").c_str(), Host("TALLYMAT/LINK.DAT").c_str()), 0);
  for (const char* folder : {"C:\\SETUP\\", "C:\\TALLYMAT\\"}) {
    SCOPED_TRACE(folder);
    setup::ExtractPart(2, folder);
    EXPECT_EQ(TempDrives::ReadFile(Host("SETUP/DISK2.BIN")), part);
    EXPECT_EQ(TempDrives::ReadFile(Host("TALLYMAT/LINK.DAT")), part);
    EXPECT_FALSE(setup::CancelFlag);
  }
  EXPECT_EQ(TempDrives::ReadFile(Host("SETUP/NEW.DAT")), "new");
  EXPECT_EQ(TempDrives::ReadFile(Host("SETUP/LINK.DAT")), "not the part either");
  EXPECT_EQ(Installed("NEW.DAT"), "new");
  EXPECT_EQ(Installed("disk2.bin"), "not the part");
}

TEST_F(PartUnpackingTest, FolderNamesSettleOnlyWhatTheListingCan) {
  TempDrives::WriteFile(Host("TALLYMAT/Mixed.Dat"), "");
  TempDrives::WriteFile(Host("TALLYMAT/SUB/INNER.DAT"), "");
  setup::FolderNames names("C:\\TALLYMAT\\");
  struct Case {
    const char* name;
    bool may_hold;
  } cases[] = {
      {"MIXED.DAT", true},       {"mixed.dat", true},      {"OTHER.DAT", false},  {"SUB", true},
      {"MIXED", false},          {"SUB\\INNER.DAT", true}, {"SUB\\NEW.DAT", true}, {"MIXED.DAT.", true},
      {"MIXED.DAT ", true},      {"MIXED~1.DAT", true},    {"\xC4.DAT", true},
  };
  for (const auto& c : cases) EXPECT_EQ(names.MayHold(c.name), c.may_hold) << c.name;
  // A folder that is not there is not listed, and so settles nothing; an
  // empty drive root lists nothing.
  EXPECT_TRUE(setup::FolderNames("C:\\NONE\\").MayHold("A.DAT"));
  TempDrives empty("E");
  EXPECT_FALSE(setup::FolderNames("E:\\").MayHold("A.DAT"));
}

// The folder is listed at the first question, not before: a part with no
// entry to copy costs no listing. Names made after it are the unpacking's.
TEST_F(PartUnpackingTest, FolderNamesAreListedAtTheFirstQuestion) {
  setup::FolderNames names("C:\\TALLYMAT\\");
  TempDrives::WriteFile(Host("TALLYMAT/BEFORE.DAT"), "");
  EXPECT_TRUE(names.MayHold("BEFORE.DAT"));
  TempDrives::WriteFile(Host("TALLYMAT/AFTER.DAT"), "");
  EXPECT_FALSE(names.MayHold("AFTER.DAT"));
}

TEST_F(PartUnpackingTest, LargePackageCrossesEveryReadBlock) {
  // Sizes around the chunk and the read block, in all three parts, led by
  // checksum entries: several MB read in blocks at every alignment.
  const size_t sizes[] = {0, 1, 31, 4095, 4096, 4097, 65535, 65536, 65537, 200003, 3, 131072, 500000, 77};
  std::vector<Entry> all;
  for (int part = 1; part <= 3; ++part) {
    std::vector<Entry> entries;
    for (size_t i = 0; i < std::size(sizes); ++i)
      entries.push_back({"P" + std::to_string(part) + "E" + std::to_string(i) + ".DAT",
                         package_bytes::Pattern(sizes[i], unsigned(part * 100 + i)), uint32_t(0x5A8C6000 + i * 2)});
    if (part == 1) {
      const Entry lead{"LEAD.EXE", package_bytes::Pattern(50000, 9)};
      WritePart("DISK1.EXE", package_bytes::CheckedDisk1("7.4", lead, entries));
      all.push_back(lead);
    } else {
      WritePart("DISK" + std::to_string(part) + ".BIN", package_bytes::CheckedPart("7.4", entries));
    }
    all.insert(all.end(), entries.begin(), entries.end());
  }
  for (int part = 1; part <= 3; ++part) setup::ExtractPart(part, "C:\\TALLYMAT\\");
  EXPECT_FALSE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.message, "");
  for (const auto& e : all) {
    EXPECT_EQ(Installed(e.name), e.data) << e.name;
    EXPECT_EQ(platform::File::Open("C:\\TALLYMAT\\" + e.name, platform::Access::kRead).GetDosDateTime(),
              int32_t(e.date))
        << e.name;
  }
}

}  // namespace
