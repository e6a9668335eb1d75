// Wiping a diskette that is not empty: depth first, folders innermost first,
// each deletion announced and preceded by a message pump; the two failure
// messages; Cancel pressed during the wipe.
#include <gtest/gtest.h>

#include "platform/file_system.h"
#include "setup/diskette_fixture.h"
#include "ui/application.h"

namespace {

using diskette_testing::DisketteTest;
using diskette_testing::kNotEmpty;
using enum setup::TWizardStep;
using testing_support::TempDrives;


// What the page said at a message pump, and whether the entry it names was
// still there.
struct Pumped {
  std::string text;
  bool present;
  bool operator==(const Pumped&) const = default;
};

class DisketteWipeTest : public DisketteTest {
 protected:
  // A read-only file in the root and a file in X\Y.
  void FillDiskette() {
    TempDrives::WriteFile(DiskHost("R.TXT"), "read-only");
    ASSERT_TRUE(platform::SetAttributes("A:\\R.TXT", platform::kReadOnly));
    TempDrives::WriteFile(DiskHost("X/Y/F.TXT"), "deep");
  }

  // Records each pump that announces a deletion.
  void RecordPumps() {
    ui::headless::OnPump([this] {
      std::string text = form_->Label1.text();
      for (const char* lead : {"Deleting file: A:\\", "Deleting folder: A:\\"})
        if (text.starts_with(lead)) {
          std::string rest = text.substr(std::string(lead).size());
          for (char& c : rest)
            if (c == '\\') c = '/';
          pumped_.push_back({text, TempDrives::Exists(DiskHost(rest))});
        }
    });
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui::headless::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  std::vector<Pumped> pumped_;
};

TEST_F(DisketteWipeTest, YesDeletesEverythingFoldersInnermostFirstThenWritesTheDiskette) {
  FillDiskette();
  ToDiskStart();
  RecordPumps();
  size_t mark = TextsSoFar();
  ui::headless::QueueBoxAnswer(ui::BoxAnswer::kYes);
  form_->GoNext();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNotEmpty}));
  EXPECT_EQ(platform::posix::BeepCount(), 1);
  std::vector<std::string> texts = Label1Texts(mark);
  texts.resize(std::min<size_t>(texts.size(), 9));
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "Deleting file: A:\\R.TXT", "",
                       "Deleting file: A:\\X\\Y\\F.TXT", "",
                       "Deleting folder: A:\\X\\Y", "",
                       "Deleting folder: A:\\X", "",
                       "Copying LEAD.EXE",
                   }));
  EXPECT_EQ(pumped_, (std::vector<Pumped>{
                         {"Deleting file: A:\\R.TXT", true},
                         {"Deleting file: A:\\X\\Y\\F.TXT", true},
                         {"Deleting folder: A:\\X\\Y", true},
                         {"Deleting folder: A:\\X", true},
                     }));
  EXPECT_EQ(setup::CurrentStep, wsDisk1);
  EXPECT_EQ(FilesBelow(DiskHost()), (std::map<std::string, std::string>{{"DISK1", "7.42"},
                                                                        {"LEAD.EXE", "lead program"},
                                                                        {"INSTALL.EXE", "installer"},
                                                                        {"A.DAT", "alpha"}}));
  EXPECT_EQ(Label1(), "Insert empty floppy disk 2 and click on Next to continue.");
  EXPECT_TRUE(form_->BackBut.visible());
  EXPECT_TRUE(form_->NextBut.visible());
}

TEST_F(DisketteWipeTest, CancelDuringTheWipeStopsBeforeTheAnnouncedEntryAndWritesNothing) {
  struct Case {
    int cancel_at_pump;
    std::map<std::string, std::string> left;
  };
  const Case cases[] = {
      {1, {{"R.TXT", "read-only"}, {"X/Y/F.TXT", "deep"}}},
      {2, {{"X/Y/F.TXT", "deep"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Cancel at pump " + std::to_string(c.cancel_at_pump));
    Fresh();
    WritePackage();
    MapDriveA(true);
    FillDiskette();
    ToDiskStart();
    int pumps = 0;
    ui::headless::OnPump([&] {
      if (++pumps == c.cancel_at_pump) form_->CanBut.Click();
    });
    ui::headless::QueueBoxAnswer(ui::BoxAnswer::kYes);
    form_->GoNext();
    EXPECT_TRUE(setup::CancelFlag);
    EXPECT_TRUE(ui::Terminated());
    EXPECT_EQ(FilesBelow(DiskHost()), c.left);
    EXPECT_EQ(setup::CurrentStep, wsDisk1);
    EXPECT_FALSE(form_->BackBut.visible());
    EXPECT_FALSE(form_->NextBut.visible());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNotEmpty}));
    EXPECT_EQ(Label1(), "");
    EXPECT_EQ(pumps, c.cancel_at_pump);
  }
}

TEST_F(DisketteWipeTest, FileThatCannotBeDeletedStopsTheWipe) {
  TempDrives::WriteFile(DiskHost("A.TXT"), "goes");
  TempDrives::WriteFile(Host('D', "LOCKED/F.TXT"), "stays");
  if (!MountReadOnly(Host('D', "LOCKED"), DiskHost("X"))) GTEST_SKIP() << diskette_testing::kNoMount;
  ToDiskStart();
  size_t mark = TextsSoFar();
  ui::headless::QueueBoxAnswer(ui::BoxAnswer::kYes);
  form_->GoNext();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNotEmpty, "Cannot delete A:\\X\\F.TXT"}));
  // The page keeps naming the file that could not be deleted.
  EXPECT_EQ(Label1Texts(mark), (std::vector<std::string>{"Deleting file: A:\\A.TXT", "",
                                                         "Deleting file: A:\\X\\F.TXT"}));
  EXPECT_EQ(Label1(), "Deleting file: A:\\X\\F.TXT");
  // Left partly wiped, nothing written, back for the same diskette.
  EXPECT_EQ(FilesBelow(DiskHost()), (std::map<std::string, std::string>{{"X/F.TXT", "stays"}}));
  EXPECT_EQ(setup::CurrentStep, wsDiskStart);
  EXPECT_TRUE(form_->BackBut.visible());
  EXPECT_TRUE(form_->NextBut.visible());
  EXPECT_FALSE(setup::CancelFlag);
}

TEST_F(DisketteWipeTest, FolderThatCannotBeRemovedStopsTheWipe) {
  ToDiskStart();
  form_->GoNext();  // diskette 1 goes well
  EmptyDiskette();
  std::filesystem::create_directories(Host('D', "LOCKED/Y"));
  if (!MountReadOnly(Host('D', "LOCKED"), DiskHost("X"))) GTEST_SKIP() << diskette_testing::kNoMount;
  size_t mark = TextsSoFar();
  ui::headless::QueueBoxAnswer(ui::BoxAnswer::kYes);
  form_->GoNext();
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kNotEmpty, "Cannot delete directory A:\\X\\Y"}));
  EXPECT_EQ(Label1Texts(mark), (std::vector<std::string>{"Deleting folder: A:\\X\\Y"}));
  EXPECT_EQ(Label1(), "Deleting folder: A:\\X\\Y");
  EXPECT_EQ(setup::CurrentStep, wsDisk1);
  EXPECT_TRUE(form_->BackBut.visible());
  EXPECT_TRUE(form_->NextBut.visible());
  EXPECT_FALSE(TempDrives::Exists(DiskHost("DISK2")));
}

}  // namespace
