// The install step: unpacking into the install folder, starting the
// installer, Cancel in the middle, and failed copies.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/dos_time.h"
#include "setup/install_log.h"
#include "setup/wizard_fixture.h"
#include "ui/application.h"

namespace {

using testing_support::TempDrives;
using wizard_testing::kEntryDate;
using wizard_testing::WizardTest;

class WizardInstallTest : public WizardTest {
 protected:
  // The install tests' package; cases that need another one call Fresh and write it again.
  void SetUp() override { WritePackage(); }
  // Start, then Next three times with only the install item checked.
  void Install() {
    Open();
    form_->GoNext();
    form_->GoNext();
    form_->GoNext();
  }
  // stat's result is not checked; a failed stat leaves st zeroed. Callers assert that the file
  // exists first. The modification time is turned into a DOS date-time to compare with the
  // package's entry date.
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
    // Each unpacked file keeps the date stored in the package, not the time it was written.
    EXPECT_EQ(DosDateOf(host), kEntryDate);
  }
  EXPECT_EQ(TempDrives::ReadFile(Host('C', "TALLYMAT\\C.DAT")), package_bytes::Pattern(20000));
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].program, "C:\\TALLYMAT\\INSTALL.EXE");
  // The installer's folder is given without the trailing backslash that InstallDir has.
  EXPECT_EQ(starts_[0].folder, "C:\\TALLYMAT");
  // Starting the installer ends the application. After that only Cancel is left visible.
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

// The two files on D:\TALLYMAT make it the installation found.
TEST_F(WizardInstallTest, ExistingInstallationIsUpdatedInPlace) {
  TempDrives::WriteFile(Host('D', "TALLYMAT\\SCORE.OVR"), "s");
  TempDrives::WriteFile(Host('D', "TALLYMAT\\DRIM3.EXE"), "d");
  Install();
  EXPECT_TRUE(TempDrives::Exists(Host('D', "TALLYMAT\\C.DAT")));
  // With an installation found, no C:\TALLYMAT is made.
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT")));
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].program, "D:\\TALLYMAT\\INSTALL.EXE");
  EXPECT_EQ(starts_[0].folder, "D:\\TALLYMAT");
}

TEST_F(WizardInstallTest, CancelDuringUnpackingRemovesThePartialFileAndStillStartsTheInstaller) {
  Open();
  // Two Nexts reach the page before the install step; the third Next, below, runs the unpacking.
  form_->GoNext();
  form_->GoNext();
  // C.DAT takes five chunks, copied under the copier's temporary name once
  // B.DAT is in place; Cancel is pressed at its second pump.
  const std::string partial = Host('C', std::string("TALLYMAT\\") + setup::kCopyTemporaryName);
  int c_pumps = 0;
  ui::headless::OnPump([&] {
    // Counts pumps only while C.DAT itself is copied: in the install step, with the temporary file
    // present, B.DAT done and C.DAT not yet in place.
    if (setup::CurrentStep == setup::TWizardStep::wsInstall && TempDrives::Exists(partial) &&
        TempDrives::Exists(Host('C', "TALLYMAT\\B.DAT")) && !TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")) &&
        ++c_pumps == 2)
      form_->CanBut.Click();
  });
  form_->GoNext();
  // Exactly two: no pump of C.DAT's copy follows the Cancel.
  EXPECT_EQ(c_pumps, 2);
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")));
  EXPECT_FALSE(TempDrives::Exists(partial));
  EXPECT_TRUE(TempDrives::Exists(Host('C', "TALLYMAT\\B.DAT")));
  // Cancel still starts the installer, unlike a failed copy.
  EXPECT_EQ(starts_.size(), 1u);
  EXPECT_TRUE(ui::Terminated());
  EXPECT_TRUE(ui::headless::ShownBoxes().empty());
}

TEST_F(WizardInstallTest, FailedCopyIsReportedOnceAndTheInstallerIsNotStarted) {
  // A folder where B.DAT should go: its target cannot be created.
  std::filesystem::create_directories(Host('C', "TALLYMAT\\B.DAT"));
  Install();
  // A single box names the full target path.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying C:\\TALLYMAT\\B.DAT failed."});
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_TRUE(TempDrives::Exists(Host('C', "TALLYMAT\\A.DAT")));
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")));
  EXPECT_TRUE(starts_.empty());
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(WizardInstallTest, DamagedEntryIsAFailedCopyThatKeepsTheOldFile) {
  // Part 3 led by a checksum entry; a byte of C.DAT's data changed. An older
  // C.DAT is in the install folder.
  std::string disk3 = package_bytes::CheckedPart(wizard_testing::kVersion,
                                                 {{"C.DAT", package_bytes::Pattern(20000), kEntryDate}});
  // The last byte of the part is C.DAT's last data byte, so its checksum no longer matches.
  disk3[disk3.size() - 1] ^= 1;
  TempDrives::WriteFile(SetupFile("DISK3.BIN"), disk3);
  TempDrives::WriteFile(Host('C', "TALLYMAT\\C.DAT"), "older");
  Install();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File C.DAT is damaged."});
  EXPECT_EQ(TempDrives::ReadFile(Host('C', "TALLYMAT\\C.DAT")), "older");
  // The damaged data is removed, not left under the copier's temporary name.
  EXPECT_FALSE(TempDrives::Exists(Host('C', std::string("TALLYMAT\\") + setup::kCopyTemporaryName)));
  EXPECT_TRUE(TempDrives::Exists(Host('C', "TALLYMAT\\B.DAT")));
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_TRUE(starts_.empty());
  EXPECT_TRUE(ui::Terminated());
}

// SETUP.EXE /LOG=PATH without /S: the wizard as ever, and the log of its
// steps, files and boxes, each box with the answer the user gave.
TEST_F(WizardInstallTest, WithALogTheWizardLogsItsStepsFilesAndTheAnswersGiven) {
  WriteCheckedPackage();
  std::string disk3 = TempDrives::ReadFile(SetupFile("DISK3.BIN"));
  disk3[disk3.size() - 1] ^= 1;
  TempDrives::WriteFile(SetupFile("DISK3.BIN"), disk3);
  std::string damaged = package_bytes::Pattern(20000);
  damaged.back() ^= 1;
  // The log is opened before Install so that the wizard's start-up steps are logged too.
  const bool opened = setup::OpenInstallLog("C:\\SETUP.LOG");
  Install();
  setup::CloseInstallLog(0);
  // Checked only after CloseInstallLog, so a failed assertion here does not leave the log open.
  ASSERT_TRUE(opened);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"File C.DAT is damaged."});
  EXPECT_TRUE(starts_.empty());
  using package_bytes::CrcHex;
  // Unlike the unattended log, the box line carries the answer the user gave. The EXIT line
  // carries the 0 passed to CloseInstallLog above.
  EXPECT_EQ(TempDrives::ReadFile(Host('C', "SETUP.LOG")),
            "SETUP wizard from C:\\SETUP\\\r\n"
            "STEP package in C:\\SETUP\\: version 7.42\r\n"
            "STEP installation search: none found\r\n"
            "STEP environment files: no folder c:\\windows\\system32\r\n"
            "STEP install folder C:\\TALLYMAT\\: made\r\n"
            "FILE LEAD.EXE 12 " + CrcHex("lead program") + " copied, checked\r\n"
            "FILE INSTALL.EXE 9 " + CrcHex("installer") + " copied, checked\r\n"
            "FILE A.DAT 5 " + CrcHex("alpha") + " copied, checked\r\n"
            "FILE B.DAT 5 " + CrcHex("bravo") + " copied, checked\r\n"
            "FILE C.DAT 20000 " + CrcHex(damaged) + " damaged: its data does not match its checksum (listed " +
                CrcHex(package_bytes::Pattern(20000)) + ")\r\n"
            "STEP unpacking: failed: File C.DAT is damaged.\r\n"
            "BOX File C.DAT is damaged.: OK\r\n"
            "STEP installer C:\\TALLYMAT\\INSTALL.EXE: not started after a failed copy\r\n"
            "EXIT 0\r\n");
}

TEST_F(WizardInstallTest, PartGoneBeforeTheInstallStepIsAFailedCopy) {
  struct Case {
    const char* what;
    std::vector<std::string> removed;
    std::string disk1_bytes;  // when not empty: DISK1.EXE is replaced by these
    std::string message;
    std::vector<std::string> installed;  // of LEAD.EXE, A.DAT, B.DAT, C.DAT
  } cases[] = {
      {"DISK2.BIN", {"DISK2.BIN"}, "", "File C:\\SETUP\\DISK2.BIN not found.", {"LEAD.EXE", "A.DAT"}},
      {"DISK3.BIN", {"DISK3.BIN"}, "", "File C:\\SETUP\\DISK3.BIN not found.", {"LEAD.EXE", "A.DAT", "B.DAT"}},
      {"DISK1.EXE", {"DISK1.EXE"}, "", "File C:\\SETUP\\DISK1.EXE not found.", {}},
      {"every part", {"DISK1.EXE", "DISK2.BIN", "DISK3.BIN"}, "", "File C:\\SETUP\\DISK1.EXE not found.", {}},
      {"DISK1.EXE replaced by a file without the package", {}, std::string(70000, 'x'),
       "File C:\\SETUP\\DISK1.EXE is invalid.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WritePackage();
    Open();
    form_->GoNext();
    // The parts are changed only after the start-up has read the package. The failure therefore
    // comes from the install step itself.
    form_->GoNext();
    for (const auto& name : c.removed) std::remove(SetupFile(name).c_str());
    // 70000 bytes of 'x' contain no package, so DISK1.EXE is found but invalid.
    if (!c.disk1_bytes.empty()) TempDrives::WriteFile(SetupFile("DISK1.EXE"), c.disk1_bytes);
    form_->GoNext();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(setup::CancelFlag);
    EXPECT_TRUE(starts_.empty());
    EXPECT_TRUE(ui::Terminated());
    std::vector<std::string> installed;
    for (const char* name : {"LEAD.EXE", "A.DAT", "B.DAT", "C.DAT"})
      if (TempDrives::Exists(Host('C', std::string("TALLYMAT\\") + name))) installed.push_back(name);
    // The files of parts before the missing one stay installed; with DISK1.EXE gone or invalid,
    // none are.
    EXPECT_EQ(installed, c.installed);
  }
}

TEST_F(WizardInstallTest, MissingInstallFolderThatCannotBeMadeFailsTheFirstCopy) {
  // A file named TALLYMAT blocks the folder, so the first entry, LEAD.EXE, already fails.
  TempDrives::WriteFile(Host('C', "TALLYMAT"), "a file in the way");
  Install();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Copying C:\\TALLYMAT\\LEAD.EXE failed."});
  EXPECT_TRUE(starts_.empty());
}

}  // namespace
