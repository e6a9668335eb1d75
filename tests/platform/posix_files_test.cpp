// Files, attributes and listings of the posix backend.
#include <gtest/gtest.h>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/listing.h"

using testing_support::TempDrives;

TEST(PosixFiles, CreateWriteReadPositioned) {
  TempDrives drives("C");
  platform::File f = platform::File::Create("C:\\A.DAT");
  ASSERT_TRUE(f.is_open());
  // Writing at 10 into an empty file leaves 10 bytes before the data, so the size is 10 plus 5.
  EXPECT_EQ(f.WriteAt(10, "hello", 5), 5);
  EXPECT_EQ(f.Size(), 15);
  char buffer[8] = {};
  // Of the 8 bytes asked for at 10, only the 5 written exist. The zeroed buffer keeps the rest
  // null, so STREQ sees exactly hello.
  EXPECT_EQ(f.ReadAt(10, buffer, 8), 5);
  EXPECT_STREQ(buffer, "hello");
  f.Close();
  // After Close, the host file holds the same 15 bytes, gap included.
  EXPECT_EQ(TempDrives::ReadFile(drives.Host('C', "A.DAT")).size(), 15u);
}

TEST(PosixFiles, ReadOnlyRefusesWritingAndDeleting) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "R.TXT"), "r");
  // An attribute set through a lower-case name applies to the file whatever spelling is used
  // later.
  ASSERT_TRUE(platform::SetAttributes("C:\\r.txt", platform::kReadOnly));
  EXPECT_EQ(platform::GetAttributes("C:\\R.TXT") & platform::kReadOnly, platform::kReadOnly);
  EXPECT_FALSE(platform::File::Open("C:\\R.TXT", platform::Access::kReadWrite).is_open());
  EXPECT_EQ(platform::TakeIoResult(), platform::kAccessDenied);
  // The read-only attribute also blocks deletion. Replacing it with kArchive alone lifts the
  // block.
  EXPECT_FALSE(platform::DeleteFile("C:\\R.TXT"));
  ASSERT_TRUE(platform::SetAttributes("C:\\R.TXT", platform::kArchive));
  EXPECT_TRUE(platform::DeleteFile("C:\\R.TXT"));
}

TEST(PosixFiles, HiddenFilesAreFilteredByTheMask) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "SUB/H.TXT"), "h");
  TempDrives::WriteFile(drives.Host('C', "SUB/V.TXT"), "v");
  ASSERT_TRUE(platform::SetAttributes("C:\\SUB\\H.TXT", platform::kHidden | platform::kArchive));
  platform::FoundEntry e;
  platform::Listing listing;
  std::vector<std::string> names;
  // Mask 0 leaves out both the hidden file and the dot entries.
  for (int rc = listing.First("C:\\SUB\\*.*", 0, e); rc == 0; rc = listing.Next(e)) names.push_back(e.name);
  EXPECT_EQ(names, std::vector<std::string>{"V.TXT"});
  names.clear();
  // Mask 63 lists every entry, with . and .. first.
  for (int rc = listing.First("C:\\SUB\\*.*", 63, e); rc == 0; rc = listing.Next(e)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "H.TXT", "V.TXT"}));
}

TEST(PosixFiles, DriveRootListsNoDotEntries) {
  TempDrives drives("A");
  platform::FoundEntry e;
  platform::Listing listing;
  // A drive root has no . or .., so an empty root yields kFileNotFound and leaves the listing
  // closed.
  EXPECT_EQ(listing.First("A:\\*.*", 63, e), platform::kFileNotFound);
  EXPECT_FALSE(listing.is_open());
}
