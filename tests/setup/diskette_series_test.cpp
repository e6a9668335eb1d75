// A series of three diskettes: the steps, every text of the page in order,
// the buttons, what lands on each diskette, and the identification file.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/file_system.h"
#include "setup/diskette_fixture.h"
#include "setup/diskette_id_file.h"
#include "ui/application.h"

namespace {

using diskette_testing::DisketteTest;
using diskette_testing::kDiskStart;
using diskette_testing::Listed;
using enum setup::TWizardStep;
using testing_support::TempDrives;
using wizard_testing::kEntryDate;

constexpr char kInsert2[] = "Insert empty floppy disk 2 and click on Next to continue.";
constexpr char kInsert3[] = "Insert empty floppy disk 3 and click on Next to continue.";
constexpr char kCreated[] =
    "Full installation disks for Tallymate 7.42\r"
    "have been created.  Take the 3 disks to any computer,\r"
    "insert disk 1 and enter A:\\INSTALL at the DOS prompt,\r"
    "or if using Windows: Click on Start, then Run and\r"
    "enter A:\\INSTALL and click on OK.";

class DisketteSeriesTest : public DisketteTest {
 protected:
  // The identification file as listed in its folder.
  Listed IdFile(const std::string& dos_folder) const {
    support::SearchRecord record;
    EXPECT_EQ(support::FindFirstEntry(dos_folder + "DISK", 63, record), 0);
    Listed listed{TempDrives::ReadFile(HostOf(dos_folder + "DISK")), record.attributes, record.time};
    support::FindCloseEntry(record);
    return listed;
  }
  std::string HostOf(const std::string& dos) const { return Host(dos[0], dos.substr(3)); }

  static Listed Unpacked(const std::string& data) { return {data, platform::kArchive, int32_t(kEntryDate)}; }

  void ExpectButtons(bool back, bool next, bool cancel) {
    EXPECT_EQ(form_->BackBut.visible(), back);
    EXPECT_EQ(form_->NextBut.visible(), next);
    EXPECT_EQ(form_->CanBut.visible(), cancel);
    if (next) {
      EXPECT_TRUE(form_->NextBut.Focused());
    }
  }

  // Writes the three diskettes, checking each and swapping it for an empty
  // one afterwards.
  void WriteSeries() {
    Listed id = IdFile("C:\\");
    form_->GoNext();
    EXPECT_EQ(setup::CurrentStep, wsDisk1);
    EXPECT_EQ(DisketteRoot(), (std::map<std::string, Listed>{
                                  {"DISK1", id},
                                  {"LEAD.EXE", Unpacked("lead program")},
                                  {"INSTALL.EXE", Unpacked("installer")},
                                  {"A.DAT", Unpacked("alpha")},
                              }));
    ExpectButtons(true, true, true);
    EmptyDiskette();
    form_->GoNext();
    EXPECT_EQ(DisketteRoot(), (std::map<std::string, Listed>{{"DISK2", id}, {"B.DAT", Unpacked("bravo")}}));
    ExpectButtons(true, true, true);
    EmptyDiskette();
    form_->GoNext();
    EXPECT_EQ(setup::CurrentStep, wsDisk3);
    EXPECT_EQ(DisketteRoot(), (std::map<std::string, Listed>{
                                  {"DISK3", id}, {"C.DAT", Unpacked(package_bytes::Pattern(20000))}}));
  }
};

TEST_F(DisketteSeriesTest, ThreeEmptyDiskettesWithOnlyTheDiskettesChosen) {
  ToDiskStart();
  EXPECT_EQ(setup::CurrentStep, wsDiskStart);
  ExpectButtons(true, true, true);
  EXPECT_EQ(IdFile("C:\\").data, "7.42");  // no installation: in the current folder
  WriteSeries();
  EXPECT_EQ(form_->NextBut.caption(), "&Finish");
  ExpectButtons(false, true, false);
  std::vector<std::string> texts = Label1Texts();
  auto series = std::find(texts.begin(), texts.end(), kDiskStart);
  EXPECT_EQ(std::vector<std::string>(series, texts.end()), (std::vector<std::string>{
                                                               kDiskStart,
                                                               "Copying LEAD.EXE", "",
                                                               "Copying INSTALL.EXE", "",
                                                               "Copying A.DAT", "",
                                                               kInsert2,
                                                               "Copying B.DAT", "",
                                                               kInsert3,
                                                               "Copying C.DAT", "",
                                                               kCreated,
                                                           }));
  EXPECT_TRUE(ui::headless::ShownBoxes().empty());
  EXPECT_EQ(platform::posix::BeepCount(), 0);
  form_->NextBut.Click();  // Finish
  EXPECT_TRUE(ui::Terminated());
  EXPECT_TRUE(starts_.empty());
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT")));
  EXPECT_TRUE(TempDrives::Exists(Host('C', "DISK")));  // left in place
}

TEST_F(DisketteSeriesTest, BothChosenGoOnToTheInstallConfirmationWithBackHidden) {
  ToDiskStart(true);
  WriteSeries();
  EXPECT_EQ(Label1(), kCreated);
  EXPECT_EQ(form_->NextBut.caption(), "&Next >");
  ExpectButtons(false, true, true);
  form_->NextBut.Click();
  EXPECT_EQ(setup::CurrentStep, wsInstallConfirm);
  EXPECT_EQ(Label1(), "Click on Next to install Tallymate version 7.42");
  EXPECT_FALSE(form_->BackBut.visible());
  form_->NextBut.Click();
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].program, "C:\\TALLYMAT\\INSTALL.EXE");
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(DisketteSeriesTest, IdentificationFileHoldsFourCharactersOfTheVersion) {
  struct Case {
    const char* version;
    bool installation;
    std::string bytes;
  };
  const Case cases[] = {
      {"7.42", false, "7.42"},
      {"7.4", false, std::string("7.4\0", 4)},
      {"10.25b", true, "10.2"},
      {"", false, std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("version \"") + c.version + "\"" + (c.installation ? " installed on D:" : ""));
    Fresh();
    MapDriveA(true);
    package_bytes::Entry lead{"LEAD.EXE", "lead program", kEntryDate};
    TempDrives::WriteFile(SetupFile("DISK1.EXE"), package_bytes::Disk1(c.version, lead, {{"A.DAT", "alpha"}}));
    TempDrives::WriteFile(SetupFile("DISK2.BIN"), package_bytes::Part(c.version, {{"B.DAT", "bravo"}}));
    TempDrives::WriteFile(SetupFile("DISK3.BIN"), package_bytes::Part(c.version, {{"C.DAT", "charlie"}}));
    if (c.installation) {
      TempDrives::WriteFile(Host('D', "TALLYMAT/SCORE.OVR"), "overlay");
      TempDrives::WriteFile(Host('D', "TALLYMAT/DRIM3.EXE"), "program");
    }
    // A file from an earlier series, longer than an identification file.
    std::string folder = c.installation ? "D:\\TALLYMAT\\" : "C:\\";
    TempDrives::WriteFile(HostOf(folder + "DISK"), "6.00-old");
    ToDiskStart();
    EXPECT_EQ(IdFile(folder).data, c.bytes);
    EXPECT_EQ(TempDrives::Exists(Host('C', "DISK")), !c.installation);
    form_->GoNext();
    EXPECT_EQ(TempDrives::ReadFile(DiskHost("DISK1")), c.bytes);
    EXPECT_EQ(TempDrives::ReadFile(DiskHost("A.DAT")), "alpha");
  }
}

TEST_F(DisketteSeriesTest, BackFromALaterDisketteStartsTheSeriesAgain) {
  ToDiskStart();
  form_->GoNext();
  EmptyDiskette();
  form_->GoNext();
  EXPECT_EQ(setup::CurrentStep, wsDisk2);
  form_->BackBut.Click();
  EXPECT_EQ(setup::CurrentStep, wsChoices);
  form_->NextBut.Click();
  EXPECT_EQ(setup::CurrentStep, wsDiskStart);
  EXPECT_EQ(Label1(), kDiskStart);
  ExpectButtons(true, true, true);
}

}  // namespace
