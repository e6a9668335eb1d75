// The install step: unpacking into the install folder, starting the
// installer, Cancel in the middle, and failed copies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dos_time.h"
#include "setup/wizard_fixture.h"
#include "ui/application.h"

namespace {

using testing_support::TempDrives;
using wizard_testing::kEntryDate;
using wizard_testing::WizardTest;

class WizardInstallTest : public WizardTest {
 protected:
  void SetUp() override { WritePackage(); }
  // Start, then Next three times with only the install item checked.
  void Install() {
    Open();
    form_->GoNext();
    form_->GoNext();
    form_->GoNext();
  }
  uint32_t DosDateOf(const std::string& host) {
    struct stat st{};
    stat(host.c_str(), &st);
    return uint32_t(platform::ToDosDateTime(st.st_mtime));
  }
};

TEST_F(WizardInstallTest, WithoutInstallationUnpacksIntoCTallymatAndStartsTheInstaller) {
  Install();
  EXPECT_EQ(setup::InstallDir, "C:\\TALLYMAT\\");
  for (const char* name : {"LEAD.EXE", "INSTALL.EXE", "A.DAT", "B.DAT", "C.DAT"}) {
    SCOPED_TRACE(name);
    std::string host = Host('C', std::string("TALLYMAT\\") + name);
    ASSERT_TRUE(TempDrives::Exists(host));
    EXPECT_EQ(DosDateOf(host), kEntryDate);
  }
  EXPECT_EQ(TempDrives::ReadFile(Host('C', "TALLYMAT\\C.DAT")), package_bytes::Pattern(20000));
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].program, "C:\\TALLYMAT\\INSTALL.EXE");
  EXPECT_EQ(starts_[0].folder, "C:\\TALLYMAT");
  EXPECT_TRUE(ui::Terminated());
  EXPECT_FALSE(form_->NextBut.visible());
  EXPECT_FALSE(form_->BackBut.visible());
  EXPECT_TRUE(form_->CanBut.visible());
  EXPECT_TRUE(ui::headless::ShownBoxes().empty());
}

TEST_F(WizardInstallTest, PageShowsEachFileWhileItIsCopied) {
  Install();
  std::vector<std::string> copying;
  for (const auto& shown : ui::headless::ShownTexts())
    if (shown.control == "Label1" && shown.text.rfind("Copying ", 0) == 0) copying.push_back(shown.text);
  EXPECT_EQ(copying, (std::vector<std::string>{"Copying LEAD.EXE", "Copying INSTALL.EXE", "Copying A.DAT",
                                               "Copying B.DAT", "Copying C.DAT"}));
}

TEST_F(WizardInstallTest, ExistingInstallationIsUpdatedInPlace) {
  TempDrives::WriteFile(Host('D', "TALLYMAT\\SCORE.OVR"), "s");
  TempDrives::WriteFile(Host('D', "TALLYMAT\\DRIM3.EXE"), "d");
  Install();
  EXPECT_TRUE(TempDrives::Exists(Host('D', "TALLYMAT\\C.DAT")));
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT")));
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].program, "D:\\TALLYMAT\\INSTALL.EXE");
  EXPECT_EQ(starts_[0].folder, "D:\\TALLYMAT");
}

TEST_F(WizardInstallTest, CancelDuringUnpackingRemovesThePartialFileAndStillStartsTheInstaller) {
  Open();
  form_->GoNext();
  form_->GoNext();
  // C.DAT takes five chunks; Cancel is pressed during its second.
  ui::headless::OnPump([this] {
    if (TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")) &&
        std::filesystem::file_size(Host('C', "TALLYMAT\\C.DAT")) == 8192)
      form_->CanBut.Click();
  });
  form_->GoNext();
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")));
  EXPECT_TRUE(TempDrives::Exists(Host('C', "TALLYMAT\\B.DAT")));
  EXPECT_EQ(starts_.size(), 1u);
  EXPECT_TRUE(ui::Terminated());
  EXPECT_TRUE(ui::headless::ShownBoxes().empty());
}

TEST_F(WizardInstallTest, FailedCopyIsReportedOnceAndTheInstallerIsNotStarted) {
  // A folder where B.DAT should go: its target cannot be created.
  std::filesystem::create_directories(Host('C', "TALLYMAT\\B.DAT"));
  Install();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying C:\\TALLYMAT\\B.DAT failed."});
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_TRUE(TempDrives::Exists(Host('C', "TALLYMAT\\A.DAT")));
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")));
  EXPECT_TRUE(starts_.empty());
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(WizardInstallTest, MissingInstallFolderThatCannotBeMadeFailsTheFirstCopy) {
  TempDrives::WriteFile(Host('C', "TALLYMAT"), "a file in the way");
  Install();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying C:\\TALLYMAT\\LEAD.EXE failed."});
  EXPECT_TRUE(starts_.empty());
}

}  // namespace
