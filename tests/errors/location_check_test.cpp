// The location checks: what passes, the messages of a missing folder and of
// an unusable drive, the current folders kept, and the free space of drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/box_script.h"
#include "common/temp_drives.h"
#include "dialogs/YesNoBoxU.h"
#include "errors/location_check.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "platform/posix/test_support.h"

namespace {

using testing_support::TempDrives;
using testing_support::BoxScript;
using testing_support::SeenForm;

class LocationCheck : public ::testing::Test {
 protected:
  const std::vector<SeenForm>& Boxes() const { return script_->seen(); }
  // A drive that is mapped but whose medium is gone: not ready.
  void TakeAwayDrive(char letter) { std::filesystem::remove_all(drives_.Host(letter)); }

  TempDrives drives_{"CD"};
  std::unique_ptr<BoxScript> script_ = std::make_unique<BoxScript>();
};

TEST_F(LocationCheck, DeviceErrorsNumberedAsTheDosRunTime) {
  struct Case {
    int system, device;
  };
  const Case cases[] = {{15, 151}, {19, 150}, {21, 152}, {31, 162}, {0, 0},
                        {2, 2},    {3, 3},    {18, 18},  {32, 32},  {14, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    EXPECT_EQ(errors::DeviceErrorNumber(c.system), c.device);
  }
}

TEST_F(LocationCheck, ExistingFoldersPassWithoutAnyBox) {
  ASSERT_TRUE(platform::CreateDir("C:\\EMPTY"));
  TempDrives::WriteFile(drives_.Host('D', "DB/PLAYERN.DAT"), "x");
  for (const char* location : {"C:\\EMPTY", "C:\\EMPTY\\", "D:\\DB", "D", "d:", "C:\\"}) {
    SCOPED_TRACE(location);
    bool cancelled = true;
    EXPECT_EQ(errors::CheckLocation(cancelled, location, 0), 0);
    EXPECT_FALSE(cancelled);
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(platform::GetCurrentDir(), "C:\\");
}

TEST_F(LocationCheck, MissingFolderBeepsAndQuotesTheLocationAsPassed) {
  bool cancelled = true;
  EXPECT_NE(errors::CheckLocation(cancelled, "c:\\tallymat\\db", 0), 0);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Press ENTER or Click OK");
  EXPECT_EQ(Boxes()[0].message, "Location c:\\tallymat\\db not found.");
  EXPECT_EQ(platform::posix::BeepCount(), 1);
  EXPECT_EQ(platform::PeekIoResult(), 0);
}

TEST_F(LocationCheck, FileInPlaceOfTheFolderIsNotFound) {
  TempDrives::WriteFile(drives_.Host('C', "DATA"), "not a folder");
  bool cancelled = false;
  EXPECT_NE(errors::CheckLocation(cancelled, "C:\\DATA", 0), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].message, "Location C:\\DATA not found.");
}

TEST_F(LocationCheck, DriveWithoutMediumAsksOkOrCancel) {
  struct Case {
    const char* location;
    ui::Key key;
    bool cancelled;
    const char* message;
  };
  const Case cases[] = {
      {"A", ui::Key::kEnter, false, "Drive A: has no diskette."},
      {"A", ui::Key::kEscape, true, "Drive A: has no diskette."},
      {"a:\\db", ui::Key::kEscape, true, "Drive a: has no diskette."},
      {"Q:\\TALLYMAT", ui::Key::kEnter, false, "Drive Q: has no diskette."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    script_.reset();  // one script at a time: a script leaving unhooks the headless forms
    script_ = std::make_unique<BoxScript>();
    script_->Press(c.key);
    bool cancelled = !c.cancelled;
    EXPECT_EQ(errors::CheckLocation(cancelled, c.location, 0), 152);
    EXPECT_EQ(cancelled, c.cancelled);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Press ENTER (OK) or ESC (Cancel)");
    EXPECT_EQ(Boxes()[0].message, c.message);
  }
}

TEST_F(LocationCheck, LocationWithoutLetterNamesTheCurrentDrive) {
  ASSERT_TRUE(platform::SetCurrentDir("D:\\"));
  TakeAwayDrive('D');
  bool cancelled = true;
  EXPECT_EQ(errors::CheckLocation(cancelled, "TALLYMAT", 0), 152);
  EXPECT_FALSE(cancelled);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].message, "Drive D: has no diskette.");
}

TEST_F(LocationCheck, CanEnterFolderKeepsTheCurrentFolderOfEachDrive) {
  ASSERT_TRUE(platform::CreateDir("C:\\WORK"));
  ASSERT_TRUE(platform::CreateDir("D:\\SUB"));
  ASSERT_TRUE(platform::CreateDir("D:\\DB"));
  ASSERT_TRUE(platform::SetCurrentDir("D:\\SUB"));
  ASSERT_TRUE(platform::SetCurrentDir("C:\\WORK"));

  EXPECT_EQ(errors::CanEnterFolder("D:\\DB\\"), 0);
  EXPECT_EQ(errors::CanEnterFolder("D:\\DB"), 0);
  EXPECT_NE(errors::CanEnterFolder("D:\\MISSING"), 0);
  EXPECT_NE(errors::CanEnterFolder("Q:\\"), 0);

  EXPECT_EQ(platform::GetCurrentDir(), "C:\\WORK");
  ASSERT_TRUE(platform::SetCurrentDir("D:"));
  EXPECT_EQ(platform::GetCurrentDir(), "D:\\SUB");
  EXPECT_EQ(platform::PeekIoResult(), 0);
}

TEST_F(LocationCheck, DriveFreeSpace) {
  int64_t total = 0, free = 0;
  ASSERT_TRUE(platform::GetDiskSize("C:\\", total, free));
  ASSERT_GT(free, 1);
  struct Case {
    const char* path;
    bool drive_valid;
  };
  const Case cases[] = {
      {"C:\\TALLYMAT", true}, {"c:\\tallymat", true}, {"d:", true}, {"", true},
      {"NOCOLON", true},      {"Q:\\", false},        {"1:\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    int64_t space = errors::DriveFreeSpace(c.path);
    if (c.drive_valid)
      EXPECT_GT(space, 1);
    else
      EXPECT_EQ(space, 1);
  }
  EXPECT_EQ(platform::PeekIoResult(), 0);
}

TEST_F(LocationCheck, FreeSpaceOfAnInvalidCurrentDriveIsOne) {
  ASSERT_TRUE(platform::SetCurrentDir("D:\\"));
  TakeAwayDrive('D');
  EXPECT_EQ(errors::DriveFreeSpace(""), 1);
  EXPECT_EQ(errors::DriveFreeSpace("TALLYMAT"), 1);
  EXPECT_GT(errors::DriveFreeSpace("C:"), 1);
}

}  // namespace
