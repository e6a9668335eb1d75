// The checks before a diskette is written: presence, density, and the
// question when it is not empty. Every refusal goes back one step, so that
// Next asks for the same diskette again.
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "platform/listing.h"
#include "setup/diskette_fixture.h"
#include "setup/diskette_wipe.h"

namespace {

using diskette_testing::DisketteTest;
using diskette_testing::kDiskStart;
using diskette_testing::kNotEmpty;
using enum setup::TWizardStep;
using testing_support::TempDrives;
using ui::ErrorBoxButtons;


class DisketteChecksTest : public DisketteTest {
 protected:
  std::vector<std::string> BoxTextsOf(ErrorBoxButtons buttons) const {
    std::vector<std::string> texts;
    for (const auto& box : ui::headless::ShownBoxes())
      if (box.buttons == buttons) texts.push_back(box.text);
    return texts;
  }
  // Diskette 1 refused: back on wsDiskStart with its page, Back and Next
  // shown, nothing written.
  void ExpectRefused() {
    EXPECT_EQ(setup::CurrentStep, wsDiskStart);
    EXPECT_EQ(Label1(), kDiskStart);
    EXPECT_TRUE(form_->BackBut.visible());
    EXPECT_TRUE(form_->NextBut.visible());
    EXPECT_TRUE(form_->NextBut.Focused());
    EXPECT_FALSE(TempDrives::Exists(DiskHost("DISK1")));
    EXPECT_FALSE(setup::CancelFlag);
  }
};

TEST_F(DisketteChecksTest, NoDisketteIsReportedAndNextAsksAgain) {
  MapDriveA(false);
  ToDiskStart();
  form_->GoNext();
  EXPECT_EQ(BoxTextsOf(ErrorBoxButtons::kOk), (std::vector<std::string>{"Floppy drive A: does not have a diskette."}));
  EXPECT_EQ(platform::posix::BeepCount(), 1);
  ExpectRefused();
  MapDriveA(true);  // the diskette goes in
  form_->GoNext();
  EXPECT_EQ(setup::CurrentStep, wsDisk1);
  EXPECT_EQ(TempDrives::ReadFile(DiskHost("DISK1")), "7.42");
}

TEST_F(DisketteChecksTest, MediumMustHoldMoreThan1399999Bytes) {
  struct Case {
    const char* size;  // a tmpfs rounds up to whole 4096-byte pages
    bool accepted;
  };
  const Case cases[] = {
      {"720k", false},
      {"1364k", false},  // 1,396,736 bytes
      {"1368k", true},   // 1,400,832 bytes
      {"1440k", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    mounts_.clear();
    Fresh();
    WritePackage();
    MapDriveA(true);
    if (!InsertMedium(c.size)) GTEST_SKIP() << diskette_testing::kNoMount;
    ToDiskStart();
    form_->GoNext();
    if (c.accepted) {
      EXPECT_EQ(setup::CurrentStep, wsDisk1);
      EXPECT_TRUE(ui::headless::ShownBoxes().empty());
      EXPECT_EQ(TempDrives::ReadFile(DiskHost("A.DAT")), "alpha");
    } else {
      EXPECT_EQ(BoxTextsOf(ErrorBoxButtons::kOk),
                (std::vector<std::string>{"Floppy drive A: is the wrong density.\rA 3-1/2\" 1.4Meg disk is required."}));
      EXPECT_EQ(platform::posix::BeepCount(), 1);
      ExpectRefused();
      EXPECT_TRUE(FilesBelow(DiskHost()).empty());
    }
  }
}

TEST_F(DisketteChecksTest, AnythingButYesLeavesTheDisketteAlone) {
  for (ui::BoxAnswer answer : {ui::BoxAnswer::kNo, ui::BoxAnswer::kClosed}) {
    SCOPED_TRACE(answer == ui::BoxAnswer::kNo ? "No" : "closed");
    Fresh();
    WritePackage();
    MapDriveA(true);
    TempDrives::WriteFile(DiskHost("OLD.TXT"), "old");
    TempDrives::WriteFile(DiskHost("X/Y.TXT"), "why");
    ToDiskStart();
    ui::headless::QueueBoxAnswer(answer);
    form_->GoNext();
    EXPECT_EQ(BoxTextsOf(ErrorBoxButtons::kYesNo), (std::vector<std::string>{kNotEmpty}));
    EXPECT_EQ(platform::posix::BeepCount(), 1);
    ExpectRefused();
    EXPECT_EQ(FilesBelow(DiskHost()), (std::map<std::string, std::string>{{"OLD.TXT", "old"}, {"X/Y.TXT", "why"}}));
    form_->GoNext();  // asks again for the same diskette
    EXPECT_EQ(BoxTextsOf(ErrorBoxButtons::kYesNo).size(), 2u);
    EXPECT_EQ(platform::posix::BeepCount(), 2);
    ExpectRefused();
  }
}

TEST_F(DisketteChecksTest, RefusalOfTheThirdDisketteKeepsBackHidden) {
  ToDiskStart();
  form_->GoNext();
  EmptyDiskette();
  form_->GoNext();
  TempDrives::WriteFile(DiskHost("OLD.TXT"), "old");
  ui::headless::QueueBoxAnswer(ui::BoxAnswer::kNo);
  form_->GoNext();
  EXPECT_EQ(setup::CurrentStep, wsDisk2);
  EXPECT_EQ(Label1(), "Insert empty floppy disk 3 and click on Next to continue.");
  EXPECT_FALSE(form_->BackBut.visible());
  EXPECT_TRUE(form_->NextBut.visible());
}

// A drive's root lists no "." or "..", as on Windows.
bool RootListsNothing() {
  platform::Listing listing;
  platform::FoundEntry found;
  return listing.First("A:\\*.*", 63, found) != 0;
}

TEST_F(DisketteChecksTest, EmptyRootReadsAsEmpty) {
  EXPECT_TRUE(RootListsNothing());
  EXPECT_FALSE(setup::FirstDiskEntry("A:\\"));
  TempDrives::WriteFile(DiskHost("H.TXT"), "hidden");
  ASSERT_TRUE(platform::SetAttributes("A:\\H.TXT", platform::kHidden | platform::kSystem));
  std::optional<setup::DiskEntry> entry = setup::FirstDiskEntry("A:\\");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "H.TXT");
  EXPECT_FALSE(entry->folder);
  std::filesystem::remove(DiskHost("H.TXT"));
  std::filesystem::create_directories(DiskHost("SUB"));
  entry = setup::FirstDiskEntry("A:\\");
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->folder);
  EXPECT_FALSE(setup::FirstDiskEntry("A:\\SUB\\"));  // "." and ".." are passed over
  if (!InsertMedium("1440k")) GTEST_SKIP() << diskette_testing::kNoMount;
  EXPECT_TRUE(RootListsNothing());  // a fresh medium's root
  EXPECT_FALSE(setup::FirstDiskEntry("A:\\"));
}

}  // namespace
