// DOS paths over host folders: drive table, current folders, case-insensitive
// lookup.
#include <gtest/gtest.h>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/listing.h"

using testing_support::TempDrives;

TEST(PosixPaths, CurrentFolderPerDrive) {
  TempDrives drives("CD");
  TempDrives::WriteFile(drives.Host('C', "TALLYMAT/X"), "x");
  TempDrives::WriteFile(drives.Host('D', "DATA/Y"), "y");
  // A fresh set of drives starts on C at its root.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
  ASSERT_TRUE(platform::SetCurrentDir("c:\\tallymat"));
  // The current folder comes back in upper case although it was set in lower case.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\TALLYMAT");
  ASSERT_TRUE(platform::SetCurrentDir("D:\\DATA"));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\DATA");
  // Changing to a bare drive returns to that drive's own current folder.
  ASSERT_TRUE(platform::SetCurrentDir("C:"));
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\TALLYMAT");
  // A bare relative name is looked up in C's current folder, and D:y in D's own current folder
  // DATA, set earlier.
  EXPECT_TRUE(platform::FileExists("x"));
  EXPECT_TRUE(platform::FileExists("D:y"));
}

TEST(PosixPaths, UnmappedDriveIsNotReady) {
  TempDrives drives("C");
  EXPECT_FALSE(platform::SetCurrentDir("A:\\"));
  EXPECT_EQ(platform::TakeIoResult(), platform::kNotReady);
  // A failed change leaves the current folder as it was.
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
  platform::FoundEntry entry;
  platform::Listing listing;
  // A listing on a drive that is not mapped gives kNotReady as well.
  EXPECT_EQ(listing.First("A:\\*.*", 63, entry), platform::kNotReady);
}

TEST(PosixPaths, MissingFolderIsPathNotFound) {
  TempDrives drives("C");
  EXPECT_FALSE(platform::SetCurrentDir("C:\\NONE"));
  EXPECT_EQ(platform::TakeIoResult(), platform::kPathNotFound);
  // Creating a file in a missing folder fails with the same result as changing to that folder.
  EXPECT_FALSE(platform::File::Create("C:\\NONE\\X.DAT").is_open());
  EXPECT_EQ(platform::TakeIoResult(), platform::kPathNotFound);
}
