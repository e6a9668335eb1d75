// Folder listing through SearchRecord: mask filter, order of calls, closing.
#include "support/find_entry.h"

#include <gtest/gtest.h>

#include <set>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"

using testing_support::TempDrives;

namespace {

class FindEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TempDrives::WriteFile(drives_.Host('C', "DIR/PLAIN.TXT"), "12345");
    TempDrives::WriteFile(drives_.Host('C', "DIR/HIDDEN.TXT"), "h");
    TempDrives::WriteFile(drives_.Host('C', "DIR/SYSTEM.TXT"), "s");
    TempDrives::WriteFile(drives_.Host('C', "DIR/SUB/X"), "x");
    ASSERT_TRUE(platform::SetAttributes("C:\\DIR\\HIDDEN.TXT", platform::kHidden));
    ASSERT_TRUE(platform::SetAttributes("C:\\DIR\\SYSTEM.TXT", platform::kSystem));
  }
  std::set<std::string> ListAll(const std::string& pattern, int mask) {
    std::set<std::string> names;
    support::SearchRecord record;
    for (int rc = support::FindFirstEntry(pattern, mask, record); rc == 0; rc = support::FindNextEntry(record))
      names.insert(record.name);
    support::FindCloseEntry(record);
    return names;
  }
  TempDrives drives_{"C"};
};

}  // namespace

TEST_F(FindEntryTest, MaskFiltersHiddenSystemAndFolders) {
  using Names = std::set<std::string>;
  struct Case {
    int mask;
    Names expected;
  } cases[] = {
      {0, Names{"PLAIN.TXT"}},
      {platform::kArchive, Names{"PLAIN.TXT"}},
      {platform::kHidden, Names{"HIDDEN.TXT", "PLAIN.TXT"}},
      {platform::kSystem, Names{"PLAIN.TXT", "SYSTEM.TXT"}},
      {platform::kDirectory, Names{".", "..", "PLAIN.TXT", "SUB"}},
      {63, Names{".", "..", "HIDDEN.TXT", "PLAIN.TXT", "SUB", "SYSTEM.TXT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask));
    EXPECT_EQ(ListAll("C:\\DIR\\*.*", c.mask), c.expected);
  }
}

TEST_F(FindEntryTest, RecordHoldsTheEntry) {
  support::SearchRecord record;
  ASSERT_EQ(support::FindFirstEntry("C:\\DIR\\plain.txt", 63, record), 0);
  EXPECT_EQ(record.name, "PLAIN.TXT");
  EXPECT_EQ(record.size, 5);
  EXPECT_EQ(record.attributes & platform::kDirectory, 0);
  EXPECT_NE(record.time, 0);
  EXPECT_EQ(record.mask, 63);
  EXPECT_EQ(support::FindNextEntry(record), platform::kNoMoreFiles);
  support::FindCloseEntry(record);

  ASSERT_EQ(support::FindFirstEntry("C:\\DIR\\S*", 63, record), 0);
  EXPECT_EQ(record.name, "SUB");
  EXPECT_EQ(record.attributes & platform::kDirectory, platform::kDirectory);
  support::FindCloseEntry(record);
}

TEST_F(FindEntryTest, NothingFoundLeavesTheRecordClosed) {
  support::SearchRecord record;
  EXPECT_EQ(support::FindFirstEntry("C:\\DIR\\*.DOC", 63, record), platform::kFileNotFound);
  EXPECT_FALSE(record.listing.is_open());
  EXPECT_NE(support::FindFirstEntry("C:\\NONE\\*.*", 63, record), 0);
  EXPECT_NE(support::FindFirstEntry("A:\\*.*", 63, record), 0);
  support::FindCloseEntry(record);  // after a failed first: nothing happens
  EXPECT_FALSE(record.listing.is_open());
}

TEST_F(FindEntryTest, CloseTwiceDoesNothingTheSecondTime) {
  support::SearchRecord record;
  ASSERT_EQ(support::FindFirstEntry("C:\\DIR\\*.*", 63, record), 0);
  EXPECT_TRUE(record.listing.is_open());
  support::FindCloseEntry(record);
  EXPECT_FALSE(record.listing.is_open());
  support::FindCloseEntry(record);
  EXPECT_FALSE(record.listing.is_open());
  EXPECT_NE(support::FindNextEntry(record), 0);
}
