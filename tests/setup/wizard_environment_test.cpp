// The environment files placed in the system folder at start.
#include <gtest/gtest.h>

#include <filesystem>

#include "setup/wizard_fixture.h"
#include "ui/application.h"

namespace {

using testing_support::TempDrives;
using wizard_testing::WizardTest;

// Each case below calls Fresh, which makes new drives, and then writes the package again. SetUp's
// package serves the single-run test.
class WizardEnvironmentTest : public WizardTest {
 protected:
  void SetUp() override { WritePackage(); }
  std::string System(const std::string& name) { return Host('C', "WINDOWS\\SYSTEM32\\" + name); }
  void MakeSystemFolder() { std::filesystem::create_directories(Host('C', "WINDOWS\\SYSTEM32")); }
};

TEST_F(WizardEnvironmentTest, CopiesOnlyWhatIsMissing) {
  struct Case {
    const char* what;
    bool system_folder;
    bool autoexec_in_system, config_in_system;
    bool autoexec_beside, config_beside;
    std::string autoexec_after, config_after;  // "" when absent
  };
  const Case cases[] = {
      {"both missing", true, false, false, true, true, "setup autoexec", "setup config"},
      {"config present", true, false, true, true, true, "setup autoexec", "system config"},
      {"both present", true, true, true, true, true, "system autoexec", "system config"},
      {"no system folder", false, false, false, true, true, "", ""},
      {"missing beside the setup too", true, false, false, false, true, "", "setup config"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh gives every case new empty drives, so files from the previous case cannot count as
    // present.
    Fresh();
    WritePackage();
    if (c.system_folder) MakeSystemFolder();
    if (c.autoexec_in_system) TempDrives::WriteFile(System("autoexec.nt"), "system autoexec");
    // Written as CONFIG.NT, while the source beside the setup is config.nt. The "config present"
    // case thus expects an existing file to count whatever the case of its name.
    if (c.config_in_system) TempDrives::WriteFile(System("CONFIG.NT"), "system config");
    // AUTOEXEC.NT beside the setup in upper case is still copied, as "both missing" expects "setup
    // autoexec".
    if (c.autoexec_beside) TempDrives::WriteFile(SetupFile("AUTOEXEC.NT"), "setup autoexec");
    if (c.config_beside) TempDrives::WriteFile(SetupFile("config.nt"), "setup config");
    // Showing the wizard runs its start-up, which places the files.
    Open();
    std::string autoexec = TempDrives::Exists(System("autoexec.nt")) ? TempDrives::ReadFile(System("autoexec.nt")) : "";
    // Either spelling of config.nt is read, since a file kept from the system folder may be the
    // upper-case one.
    std::string config = TempDrives::Exists(System("config.nt")) ? TempDrives::ReadFile(System("config.nt"))
                        : TempDrives::Exists(System("CONFIG.NT")) ? TempDrives::ReadFile(System("CONFIG.NT"))
                                                                  : "";
    EXPECT_EQ(autoexec, c.autoexec_after);
    EXPECT_EQ(config, c.config_after);
    EXPECT_FALSE(setup::CancelFlag);
    // A missing system folder or a missing source gives no box; only a failed copy does.
    EXPECT_TRUE(ui::headless::ShownBoxes().empty());
  }
}

TEST_F(WizardEnvironmentTest, UnwritableSystemFolderIsReportedAndTheWizardGoesOn) {
  MakeSystemFolder();
  // A folder of that name: the file cannot be created.
  std::filesystem::create_directories(System("autoexec.nt"));
  TempDrives::WriteFile(SetupFile("autoexec.nt"), "setup autoexec");
  TempDrives::WriteFile(SetupFile("config.nt"), "setup config");
  Open();
  // Exactly one box, for the file that could not be created.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying c:\\windows\\system32\\autoexec.nt failed."});
  EXPECT_FALSE(setup::CancelFlag);
  // The other file is still placed.
  EXPECT_EQ(TempDrives::ReadFile(System("config.nt")), "setup config");
  // After the box the wizard still moves on to the choices page, and the application has not
  // ended.
  form_->GoNext();
  EXPECT_EQ(setup::CurrentStep, setup::TWizardStep::wsChoices);
  EXPECT_TRUE(form_->CheckListBox1.visible());
  EXPECT_FALSE(ui::Terminated());
}

}  // namespace
