// Folder listings of the posix backend: DOS wildcard patterns, and the
// results and closed state when nothing matches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/listing.h"

using testing_support::TempDrives;

namespace {

// Records what one listing gave: First's result, the names in listing order, and whether the
// listing was open right after First.
struct Listed {
  int first_result = -1;
  std::vector<std::string> names;
  bool open_after_first = false;
};

Listed List(const std::string& pattern) {
  Listed listed;
  platform::Listing listing;
  platform::FoundEntry entry;
  listed.first_result = listing.First(pattern, 0, entry);
  listed.open_after_first = listing.is_open();
  // The loop starts from First's own result, so a failed First adds no names and Next is never
  // called.
  for (int rc = listed.first_result; rc == 0; rc = listing.Next(entry)) listed.names.push_back(entry.name);
  return listed;
}

}  // namespace

TEST(PosixListing, PatternsSelectNamesAsDosDoes) {
  TempDrives drives("C");
  for (const char* name : {"DISK1.BIN", "DISK2.BIN", "DISK10.BIN", "DISK1.EXE", "README", "disk3.bin"})
    TempDrives::WriteFile(drives.Host('C', std::string("PKG/") + name), "x");
  using Names = std::vector<std::string>;
  // A ? stands for exactly one character, so DISK?.BIN leaves DISK10.BIN out. A *.* pattern also
  // takes README, which has no extension.
  struct Case {
    const char* pattern;
    Names names;
  } cases[] = {
      {"C:\\PKG\\*.*", {"DISK1.BIN", "DISK1.EXE", "DISK10.BIN", "DISK2.BIN", "disk3.bin", "README"}},
      {"C:\\PKG\\DISK?.BIN", {"DISK1.BIN", "DISK2.BIN", "disk3.bin"}},
      {"C:\\PKG\\DISK1.*", {"DISK1.BIN", "DISK1.EXE"}},
      {"C:\\PKG\\*.EXE", {"DISK1.EXE"}},
      {"C:\\PKG\\disk1.exe", {"DISK1.EXE"}},  // no wildcard: that one name, any case
      {"C:\\PKG\\README", {"README"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Listed listed = List(c.pattern);
    EXPECT_EQ(listed.first_result, platform::kOk);
    // The expected order is that of names compared without regard to case. DISK1.EXE comes before
    // DISK10.BIN because the dot sorts below a digit, and disk3.bin falls between DISK2.BIN and
    // README.
    EXPECT_EQ(listed.names, c.names);
  }
}

TEST(PosixListing, NothingFoundLeavesTheListingClosed) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "PKG/DISK1.BIN"), "x");
  struct Case {
    const char* pattern;
    int result;
  } cases[] = {
      {"C:\\PKG\\DISK?.EXE", platform::kFileNotFound},
      {"C:\\PKG\\DISK1", platform::kFileNotFound},
      {"C:\\NOFOLDER\\*.*", platform::kPathNotFound},
      {"C:\\PKG\\DISK1.BIN\\*.*", platform::kPathNotFound},  // a file is no folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    Listed listed = List(c.pattern);
    // kFileNotFound means the folder exists but no name matches; DISK1 matches only a file with no
    // extension. kPathNotFound means the folder part does not lead to a folder.
    EXPECT_EQ(listed.first_result, c.result);
    // The same result is also left pending for TakeIoResult.
    EXPECT_EQ(platform::TakeIoResult(), c.result);
    EXPECT_FALSE(listed.open_after_first);
    EXPECT_TRUE(listed.names.empty());
  }
}

TEST(PosixListing, EndOfListingKeepsAnsweringNoMoreFiles) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "ONE.DAT"), "1");
  platform::Listing listing;
  platform::FoundEntry entry;
  ASSERT_EQ(listing.First("C:\\*.*", 0, entry), platform::kOk);
  EXPECT_EQ(entry.name, "ONE.DAT");
  // The size is the file's length in bytes: the single character written.
  EXPECT_EQ(entry.size, 1);
  // Once the last entry has been given, every further Next answers kNoMoreFiles and leaves that as
  // the pending result.
  EXPECT_EQ(listing.Next(entry), platform::kNoMoreFiles);
  EXPECT_EQ(listing.Next(entry), platform::kNoMoreFiles);
  EXPECT_EQ(platform::TakeIoResult(), platform::kNoMoreFiles);
  listing.Close();
  EXPECT_FALSE(listing.is_open());
}
