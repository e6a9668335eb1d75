// The wizard's start-up: layout, first page, package check, installation
// search.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "setup/wizard_fixture.h"
#include "setup/wizard_texts.h"
#include "ui/application.h"

namespace {

using setup::TWizardStep;
using testing_support::TempDrives;
using wizard_testing::WizardTest;

TEST_F(WizardTest, StartShowsTheIntroductionWithTheVersionAndTheChoicesReady) {
  WritePackage();
  setup::TInstForm& form = Open();
  EXPECT_EQ(setup::SetupDir, "C:\\SETUP\\");
  EXPECT_EQ(setup::PackageVersion, "7.42");
  EXPECT_EQ(setup::CurrentStep, TWizardStep::wsIntro);
  EXPECT_EQ(Label1(),
            "This procedure will do any of the following:\r\r1.  Create diskettes to install Tallymate 7.42\r"
            "    on any other computer.\r\r2.  Begin the installation of Tallymate 7.42\r"
            "    on this computer.\r\rClick on Next to continue.");
  EXPECT_EQ(form.caption(), "Tallymate Setup");
  EXPECT_FALSE(form.BackBut.visible());
  EXPECT_TRUE(form.NextBut.Usable());
  EXPECT_TRUE(form.NextBut.is_default());
  EXPECT_TRUE(form.CanBut.is_cancel());
  EXPECT_TRUE(form.NextBut.Focused());
  ASSERT_EQ(form.CheckListBox1.count(), 2);
  EXPECT_FALSE(form.CheckListBox1.visible());
  EXPECT_EQ(form.CheckListBox1.item(0), "Create Tallymate install diskettes");
  EXPECT_EQ(form.CheckListBox1.item(1), "Install Tallymate on this computer");
  EXPECT_FALSE(form.CheckListBox1.checked(0));
  EXPECT_TRUE(form.CheckListBox1.checked(1));
  EXPECT_TRUE(ui::headless::ShownBoxes().empty());
  EXPECT_FALSE(ui::Terminated());
}

TEST_F(WizardTest, LayoutFollowsTheWindowSize) {
  WritePackage();
  setup::TInstForm& form = Open();
  EXPECT_EQ(form.width(), 622);
  EXPECT_EQ(form.height(), 451);
  EXPECT_EQ(form.Panel1.width(), 602);
  EXPECT_EQ(form.Panel1.height(), 371);
  EXPECT_EQ(form.CheckListBox1.width(), 582);
  EXPECT_EQ(form.CheckListBox1.item_height(), 24);
  for (const ui::Button* b : {&form.BackBut, &form.NextBut, &form.CanBut}) EXPECT_EQ(b->bounds().top, 391);
  // Centred on the (headless, 1024 x 768) screen.
  EXPECT_EQ(form.bounds().left, (1024 - 622) / 2);
  EXPECT_EQ(form.bounds().top, (768 - 451) / 2);
  // The label sized itself to its nine lines.
  EXPECT_EQ(form.Label1.height(), 9 * ui::MeasureText(form.font(), "x").height);
}

TEST_F(WizardTest, StartUpRunsOnceOnly) {
  WritePackage();
  setup::TInstForm& form = Open();
  form.GoNext();
  ASSERT_EQ(setup::CurrentStep, TWizardStep::wsChoices);
  form.Show();  // activated again
  EXPECT_EQ(setup::CurrentStep, TWizardStep::wsChoices);
}

TEST_F(WizardTest, BadPartsEndTheProgramWithTheirMessage) {
  struct Case {
    const char* what;
    bool write_disk2;
    bool write_disk3;
    std::string version2, version3;
    std::string message;
  };
  const Case cases[] = {
      {"DISK2.BIN missing", false, true, "7.42", "7.42", "File C:\\SETUP\\DISK2.BIN not found."},
      {"DISK3.BIN missing", true, false, "7.42", "7.42", "File C:\\SETUP\\DISK3.BIN not found."},
      {"DISK2.BIN of a longer version", true, true, "7.421", "7.42", "File C:\\SETUP\\DISK2.BIN is invalid."},
      {"DISK3.BIN of another version", true, true, "7.42", "7.4", "File C:\\SETUP\\DISK3.BIN is invalid."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WritePackage(c.version2, c.version3);
    if (!c.write_disk2) std::remove(SetupFile("DISK2.BIN").c_str());
    if (!c.write_disk3) std::remove(SetupFile("DISK3.BIN").c_str());
    Open();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(ui::Terminated());
    EXPECT_EQ(Label1(), "");  // no page was shown
    EXPECT_EQ(form_->CheckListBox1.count(), 0);
  }
}

TEST_F(WizardTest, PackageNotFoundInDisk1IsReportedOnDisk1) {
  struct Case {
    const char* what;
    bool keep_disk1;           // false: DISK1.EXE is removed
    std::string disk1_bytes;   // when kept and not empty: its whole content
    std::string version2, version3;
    std::string message;
  };
  const Case cases[] = {
      {"DISK1.EXE missing", false, "", "7.42", "7.42", "File C:\\SETUP\\DISK1.EXE not found."},
      {"DISK1.EXE without the marker", true, std::string(70000, 'x'), "7.42", "7.42",
       "File C:\\SETUP\\DISK1.EXE is invalid."},
      {"DISK1.EXE shorter than the scan start", true, "MZ", "7.42", "7.42", "File C:\\SETUP\\DISK1.EXE is invalid."},
      // Parts of an empty version would match the empty version a missing
      // DISK1.EXE leaves: still no package.
      {"DISK1.EXE missing, parts of an empty version", false, "", "", "", "File C:\\SETUP\\DISK1.EXE not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WritePackage(c.version2, c.version3);
    if (!c.keep_disk1) std::remove(SetupFile("DISK1.EXE").c_str());
    else TempDrives::WriteFile(SetupFile("DISK1.EXE"), c.disk1_bytes);
    Open();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(ui::Terminated());
    EXPECT_EQ(Label1(), "");
  }
}

TEST_F(WizardTest, InstallationSearchTakesTheFirstDriveWithBothFiles) {
  struct Case {
    const char* what;
    std::vector<std::string> files;  // "D:TALLYMAT\SCORE.OVR"
    std::vector<std::string> folders;
    std::string install_dir;
  };
  const Case cases[] = {
      {"none", {}, {}, ""},
      {"D and E", {"D:TALLYMAT\\SCORE.OVR", "D:TALLYMAT\\DRIM3.EXE", "E:TALLYMAT\\SCORE.OVR", "E:TALLYMAT\\DRIM3.EXE"},
       {}, "D:\\TALLYMAT\\"},
      {"D lacks DRIM3.EXE", {"D:TALLYMAT\\SCORE.OVR", "E:TALLYMAT\\SCORE.OVR", "E:TALLYMAT\\DRIM3.EXE"}, {},
       "E:\\TALLYMAT\\"},
      {"SCORE.OVR missing everywhere", {"C:TALLYMAT\\DRIM3.EXE", "D:TALLYMAT\\DRIM3.EXE"}, {}, ""},
      {"DRIM3.EXE is a folder", {"D:TALLYMAT\\SCORE.OVR"}, {"D:TALLYMAT\\DRIM3.EXE"}, ""},
      {"lower-case names count", {"E:tallymat\\score.ovr", "E:tallymat\\drim3.exe"}, {}, "E:\\TALLYMAT\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    for (const std::string& f : c.files) TempDrives::WriteFile(Host(f[0], f.substr(2)), "x");
    for (const std::string& f : c.folders) std::filesystem::create_directories(Host(f[0], f.substr(2)));
    setup::CurrentStep = TWizardStep::wsChoices;
    EXPECT_EQ(setup::FindInstallation(), !c.install_dir.empty());
    EXPECT_EQ(setup::InstallDir, c.install_dir);
    EXPECT_EQ(setup::CurrentStep, TWizardStep::wsIntro);
  }
}

}  // namespace
