// The install step over an older installation: whatever stops it (Cancel
// at any message pump, a write that fails, a file that cannot be replaced),
// every file of the older installation is either as it was or replaced
// whole by the new one, and nothing else is left in the folder.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/file_system.h"
#include "setup/wizard_fixture.h"
#include "ui/application.h"

namespace {

using package_bytes::Entry;
using testing_support::TempDrives;
using wizard_testing::kEntryDate;
using wizard_testing::kVersion;
using wizard_testing::WizardTest;

class WizardUpgradeTest : public WizardTest {
 protected:
  // The package: LEAD.EXE leads part 1, which holds INSTALL.EXE and A.DAT
  // (several chunks); B.DAT in part 2; C.DAT (more chunks) in part 3.
  void WriteNewPackage(size_t big = 20000) {
    fresh_ = {{"LEAD.EXE", "new lead"},
              {"INSTALL.EXE", "new installer"},
              {"A.DAT", package_bytes::Pattern(9000, 11)},
              {"B.DAT", "new bravo"},
              {"C.DAT", package_bytes::Pattern(big, 12)}};
    TempDrives::WriteFile(SetupFile("DISK1.EXE"),
                          package_bytes::Disk1(kVersion, {"LEAD.EXE", fresh_["LEAD.EXE"], kEntryDate},
                                               {{"INSTALL.EXE", fresh_["INSTALL.EXE"], kEntryDate},
                                                {"A.DAT", fresh_["A.DAT"], kEntryDate}}));
    TempDrives::WriteFile(SetupFile("DISK2.BIN"), package_bytes::Part(kVersion, {{"B.DAT", fresh_["B.DAT"], kEntryDate}}));
    TempDrives::WriteFile(SetupFile("DISK3.BIN"), package_bytes::Part(kVersion, {{"C.DAT", fresh_["C.DAT"], kEntryDate}}));
  }

  // The older installation on D:, every file of another content.
  void WriteOldInstallation(size_t big = 20000) {
    old_ = {{"SCORE.OVR", "overlay"},
            {"DRIM3.EXE", "drim"},
            {"LEAD.EXE", "old lead"},
            {"INSTALL.EXE", "old installer"},
            {"A.DAT", package_bytes::Pattern(5000, 21)},
            {"B.DAT", "old bravo"},
            {"C.DAT", package_bytes::Pattern(big, 22)}};
    for (const auto& [name, bytes] : old_) TempDrives::WriteFile(Installed(name), bytes);
  }

  std::string Installed(const std::string& name) const { return Host('D', "TALLYMAT\\" + name); }

  // Start, then Next three times; `on_pump` runs at every message pump of
  // the install step.
  void Upgrade(std::function<void()> on_pump = nullptr) {
    Open();
    form_->GoNext();
    form_->GoNext();
    ui::headless::Reset();
    if (on_pump) ui::headless::OnPump(std::move(on_pump));
    form_->GoNext();
  }

  // Each file of the folder is the old one or the new one, whole; no
  // other file is there. The names replaced by the new version.
  std::vector<std::string> CheckFolder() {
    std::vector<std::string> replaced, names;
    for (const auto& e : std::filesystem::directory_iterator(Host('D', "TALLYMAT")))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (const auto& entry : old_) expected.push_back(entry.first);
    EXPECT_EQ(names, expected);
    for (const auto& [name, bytes] : old_) {
      SCOPED_TRACE(name);
      std::string now = TempDrives::ReadFile(Installed(name));
      bool is_new = fresh_.count(name) && now == fresh_[name];
      EXPECT_TRUE(now == bytes || is_new) << now.size() << " bytes";
      if (is_new) replaced.push_back(name);
    }
    return replaced;
  }

  std::map<std::string, std::string> old_, fresh_;
};

TEST_F(WizardUpgradeTest, CancelAtEveryPumpLeavesEachFileOldOrNewWhole) {
  WriteNewPackage();
  WriteOldInstallation();
  Upgrade();
  const int pumps = ui::headless::PumpCount();
  ASSERT_GT(pumps, 10);
  EXPECT_EQ(CheckFolder(), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "INSTALL.EXE", "LEAD.EXE"}));
  for (int cancel_at = 1; cancel_at <= pumps; ++cancel_at) {
    SCOPED_TRACE("Cancel at pump " + std::to_string(cancel_at));
    Fresh();
    WriteNewPackage();
    WriteOldInstallation();
    Upgrade([&] {
      if (ui::headless::PumpCount() == cancel_at) form_->CanBut.Click();
    });
    EXPECT_TRUE(setup::CancelFlag);
    CheckFolder();
    // A Cancel is no failure: the installer of the folder still starts.
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(starts_.size(), 1u);
  }
}

TEST_F(WizardUpgradeTest, FileThatCannotBeReplacedIsAFailedCopyAndStaysAsItWas) {
  WriteNewPackage();
  WriteOldInstallation();
  ASSERT_TRUE(platform::SetAttributes("D:\\TALLYMAT\\B.DAT", platform::kReadOnly));
  Upgrade();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying D:\\TALLYMAT\\B.DAT failed."});
  EXPECT_EQ(CheckFolder(), (std::vector<std::string>{"A.DAT", "INSTALL.EXE", "LEAD.EXE"}));
  EXPECT_EQ(platform::GetAttributes("D:\\TALLYMAT\\B.DAT"), platform::kReadOnly);
  EXPECT_TRUE(starts_.empty());
}

// D: is a small tmpfs that holds the older installation but not a second
// copy of C.DAT beside it.
class WizardUpgradeFullDiskTest : public WizardUpgradeTest {
 protected:
  void SetUp() override {
    mounted_ = mount("tmpfs", Host('D', "").c_str(), "tmpfs", 0, "size=400k") == 0;
    if (!mounted_) GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  void TearDown() override {
    if (mounted_) umount(Host('D', "").c_str());
  }
  bool mounted_ = false;
};

TEST_F(WizardUpgradeFullDiskTest, WriteThatFailsLeavesTheOldFile) {
  WriteNewPackage(300000);
  WriteOldInstallation(300000);
  Upgrade();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying D:\\TALLYMAT\\C.DAT failed."});
  EXPECT_EQ(CheckFolder(), (std::vector<std::string>{"A.DAT", "B.DAT", "INSTALL.EXE", "LEAD.EXE"}));
  EXPECT_EQ(TempDrives::ReadFile(Installed("C.DAT")), old_["C.DAT"]);
  EXPECT_TRUE(starts_.empty());
}

}  // namespace
