// Diskettes whose writing fails: a part that does not fit, an
// identification file that cannot be made or copied, a write-protected
// diskette, and Cancel while a diskette is written. None is announced as
// written; a failure shows its "Copying ... failed." box and stops every
// further step.
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "setup/diskette_fixture.h"
#include "ui/application.h"

namespace {

using diskette_testing::DisketteTest;
using enum setup::TWizardStep;
using testing_support::TempDrives;

class DisketteFailureTest : public DisketteTest {
 protected:
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui::headless::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  // The page after a failed diskette: no text of the next step.
  void ExpectNotAnnounced(size_t mark) {
    for (const std::string& text : Label1Texts(mark)) {
      EXPECT_FALSE(text.starts_with("Insert empty floppy disk")) << text;
      EXPECT_FALSE(text.starts_with("Full installation disks")) << text;
    }
    EXPECT_TRUE(setup::CancelFlag);
  }

  // Next and Back no longer show or write anything; Cancel still ends.
  void ExpectSilenceAfter() {
    std::map<std::string, std::string> files = FilesBelow(DiskHost());
    size_t mark = TextsSoFar();
    size_t boxes = ui::headless::ShownBoxes().size();
    form_->GoNext();
    form_->GoBack();
    form_->GoNext();
    EXPECT_EQ(FilesBelow(DiskHost()), files);
    EXPECT_TRUE(Label1Texts(mark).empty());
    EXPECT_EQ(ui::headless::ShownBoxes().size(), boxes);
    EXPECT_FALSE(ui::Terminated());
    form_->CanBut.Click();
    EXPECT_TRUE(ui::Terminated());
  }
};

TEST_F(DisketteFailureTest, PartThatDoesNotFitIsReportedInsteadOfTheNextText) {
  package_bytes::Entry big{"BIG.DAT", package_bytes::Pattern(1600 * 1024), wizard_testing::kEntryDate};
  TempDrives::WriteFile(SetupFile("DISK2.BIN"), package_bytes::Part(wizard_testing::kVersion, {big}));
  if (!InsertMedium("1440k")) GTEST_SKIP() << diskette_testing::kNoMount;
  ToDiskStart();
  form_->GoNext();
  EmptyDiskette();
  size_t mark = TextsSoFar();
  form_->GoNext();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Copying A:\\BIG.DAT failed."}));
  EXPECT_EQ(Label1Texts(mark), (std::vector<std::string>{"Copying BIG.DAT", ""}));
  ExpectNotAnnounced(mark);
  EXPECT_EQ(FilesBelow(DiskHost()), (std::map<std::string, std::string>{{"DISK2", "7.42"}}));  // no partial file
  ExpectSilenceAfter();
}

TEST_F(DisketteFailureTest, IdentificationFileThatCannotBeMadeFailsTheDiskette) {
  // The current folder (no installation) holds a folder of that name.
  std::filesystem::create_directories(Host('C', "DISK"));
  ToDiskStart();
  size_t mark = TextsSoFar();
  form_->GoNext();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Copying A:\\DISK1 failed."}));
  ExpectNotAnnounced(mark);
  EXPECT_TRUE(FilesBelow(DiskHost()).empty());
  ExpectSilenceAfter();
}

TEST_F(DisketteFailureTest, ReadOnlyCurrentFolderFailsTheDiskette) {
  struct Case {
    const char* what;
    std::string old_file;  // a DISK already in the folder, or none
  };
  const Case cases[] = {{"no DISK there", ""}, {"a DISK of another version there", "6.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mounts_.clear();
    Fresh();
    WritePackage();
    MapDriveA(true);
    std::filesystem::create_directories(Host('D', "CD"));
    if (!c.old_file.empty()) TempDrives::WriteFile(Host('D', "CD/DISK"), c.old_file);
    if (!MountReadOnly(Host('D', "CD"), Host('E', "CD"))) GTEST_SKIP() << diskette_testing::kNoMount;
    ASSERT_TRUE(platform::SetCurrentDir("E:\\CD"));
    ToDiskStart();
    size_t mark = TextsSoFar();
    form_->GoNext();
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Copying A:\\DISK1 failed."}));
    ExpectNotAnnounced(mark);
    EXPECT_TRUE(FilesBelow(DiskHost()).empty());
  }
}

TEST_F(DisketteFailureTest, WriteProtectedDisketteFailsAtItsIdentificationFile) {
  std::filesystem::create_directories(Host('D', "EMPTY"));
  if (!MountReadOnly(Host('D', "EMPTY"), DiskHost())) GTEST_SKIP() << diskette_testing::kNoMount;
  ToDiskStart();
  size_t mark = TextsSoFar();
  form_->GoNext();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Copying A:\\DISK1 failed."}));
  ExpectNotAnnounced(mark);
  ExpectSilenceAfter();
}

TEST_F(DisketteFailureTest, CancelWhileUnpackingLeavesTheDisketteUnannounced) {
  ToDiskStart();
  ui::headless::OnPump([this] {
    if (form_->Label1.text() == "Copying A.DAT") form_->CanBut.Click();
  });
  size_t mark = TextsSoFar();
  form_->GoNext();
  EXPECT_TRUE(BoxTexts().empty());  // a Cancel is no failure
  ExpectNotAnnounced(mark);
  EXPECT_TRUE(ui::Terminated());
  EXPECT_FALSE(TempDrives::Exists(DiskHost("A.DAT")));
}

}  // namespace
