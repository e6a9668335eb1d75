// SETUP.EXE /S on the headless UI: the wizard's install choice with its
// defaults, no box shown, every step and file in the log, and the exit code.
#include "setup/unattended_install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "setup/command_line.h"
#include "setup/install_log.h"
#include "setup/wizard_fixture.h"

namespace {

using package_bytes::Entry;
using testing_support::TempDrives;
using wizard_testing::kEntryDate;
using wizard_testing::kVersion;
using wizard_testing::WizardTest;

class UnattendedInstallTest : public WizardTest {
 protected:
  // Closes any log a test still holds, so the process-wide log does not carry into the next test.
  // This matters when a test stops before its own CloseInstallLog.
  ~UnattendedInstallTest() override { setup::CloseInstallLog(-1); }

  // Runs the install with a log, records the installer starts, and gives
  // the exit code; the log is then in log_.
  int Run(bool installer_starts = true) {
    // Resets the headless UI before the run, so the check on shown boxes below covers only this
    // run. Tests that set up pumps beforehand therefore cannot use Run.
    ui::headless::Reset();
    EXPECT_TRUE(setup::OpenInstallLog("C:\\SETUP.LOG"));
    setup::TProgramStarter starter;
    starter.starter = [this, installer_starts](const std::string& program, const std::string& folder) {
      starts_.push_back({program, folder});
      return installer_starts;
    };
    int code = setup::RunUnattendedInstall(starter);
    setup::CloseInstallLog(code);
    // The log ends each line with CR LF. getline splits at the LF and leaves the CR, which is
    // checked and then dropped so log_ holds bare lines.
    std::istringstream in(TempDrives::ReadFile(Host('C', "SETUP.LOG")));
    log_.clear();
    for (std::string line; std::getline(in, line);) {
      EXPECT_TRUE(line.ends_with("\r")) << line;
      line.pop_back();
      log_.push_back(line);
    }
    // An unattended run shows no box at all; boxes appear only as BOX lines in the log.
    EXPECT_TRUE(ui::headless::ShownBoxes().empty());
    // The run must not leave a wizard form behind in the fixture.
    EXPECT_EQ(form_, nullptr);
    return code;
  }

  bool Logged(const std::string& line) const { return std::find(log_.begin(), log_.end(), line) != log_.end(); }

  std::vector<std::string> log_;
};

TEST_F(UnattendedInstallTest, InstallsAsTheWizardDoesAndLogsEveryStepAndFile) {
  struct Case {
    const char* what;
    bool checksums;
    bool installation_on_d;
  } cases[] = {
      {"a package with checksums, no installation", true, false},
      {"a package without checksums, an installation on D:", false, true},
  };
  // Each case gets fresh drives and a fresh process state, so the first case's installed files
  // cannot satisfy the second case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.checksums) WriteCheckedPackage();
    else WritePackage();
    // SCORE.OVR and DRIM3.EXE in D:\TALLYMAT make the installation search find D:. The files then
    // go there and the installer starts there.
    if (c.installation_on_d) {
      TempDrives::WriteFile(Host('D', "TALLYMAT\\SCORE.OVR"), "s");
      TempDrives::WriteFile(Host('D', "TALLYMAT\\DRIM3.EXE"), "d");
    }
    EXPECT_EQ(Run(), setup::kExitSuccess);
    const std::string folder = c.installation_on_d ? "D:\\TALLYMAT" : "C:\\TALLYMAT";
    // The suffix tells whether the part carried checksum entries. Without them every FILE line
    // reads "unchecked".
    const std::string checked = c.checksums ? " copied, checked" : " copied, unchecked";
    ASSERT_EQ(starts_.size(), 1u);
    EXPECT_EQ(starts_[0].program, folder + "\\INSTALL.EXE");
    EXPECT_EQ(starts_[0].folder, folder);
    // folder[0] is the drive letter, C or D, of the install folder chosen.
    EXPECT_EQ(TempDrives::ReadFile(Host(folder[0], "TALLYMAT\\C.DAT")), package_bytes::Pattern(20000));
    // The whole log in order: the header, then each step, one FILE line per entry with its size
    // and CRC, then the installer start, then EXIT with the code.
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "SETUP unattended install from C:\\SETUP\\",
                        "STEP package in C:\\SETUP\\: version 7.42",
                        c.installation_on_d ? "STEP installation search: D:\\TALLYMAT\\ found"
                                            : "STEP installation search: none found",
                        "STEP environment files: no folder c:\\windows\\system32",
                        c.installation_on_d ? "STEP install folder D:\\TALLYMAT\\: the installation found"
                                            : "STEP install folder C:\\TALLYMAT\\: made",
                        "FILE LEAD.EXE 12 " + package_bytes::CrcHex("lead program") + checked,
                        "FILE INSTALL.EXE 9 " + package_bytes::CrcHex("installer") + checked,
                        "FILE A.DAT 5 " + package_bytes::CrcHex("alpha") + checked,
                        "FILE B.DAT 5 " + package_bytes::CrcHex("bravo") + checked,
                        "FILE C.DAT 20000 " + package_bytes::CrcHex(package_bytes::Pattern(20000)) + checked,
                        "STEP unpacking: done",
                        "STEP installer " + folder + "\\INSTALL.EXE: started in " + folder,
                        "EXIT 0",
                    }));
  }
}

TEST_F(UnattendedInstallTest, DamagedEntryEndsWithCodeOneAndALogNamingTheFile) {
  WriteCheckedPackage();
  // C.DAT's 20000 bytes end DISK3.BIN. So the byte 100 from the end of the part is the byte 100
  // from the end of C.DAT's data, and the lines below flip that same byte to get the CRC that is
  // logged.
  std::string disk3 = TempDrives::ReadFile(SetupFile("DISK3.BIN"));
  disk3[disk3.size() - 100] ^= 1;
  TempDrives::WriteFile(SetupFile("DISK3.BIN"), disk3);
  EXPECT_EQ(Run(), setup::kExitFailure);
  EXPECT_TRUE(starts_.empty());
  // The damaged entry is not kept under its name.
  EXPECT_FALSE(TempDrives::Exists(Host('C', "TALLYMAT\\C.DAT")));
  std::string damaged = package_bytes::Pattern(20000);
  damaged[damaged.size() - 100] ^= 1;
  EXPECT_TRUE(Logged("FILE C.DAT 20000 " + package_bytes::CrcHex(damaged) +
                     " damaged: its data does not match its checksum (listed " +
                     package_bytes::CrcHex(package_bytes::Pattern(20000)) + ")"));
  // The box that the wizard would show is logged with its default answer instead.
  EXPECT_TRUE(Logged("BOX File C.DAT is damaged.: OK (the default answer; not shown)"));
  EXPECT_TRUE(Logged("STEP unpacking: failed: File C.DAT is damaged."));
  // After a failed copy the installer is not started, which starts_ being empty confirms.
  EXPECT_TRUE(Logged("STEP installer C:\\TALLYMAT\\INSTALL.EXE: not started after a failed copy"));
  EXPECT_EQ(log_.back(), "EXIT 1");
}

TEST_F(UnattendedInstallTest, OtherEndsAndTheirCodes) {
  struct Case {
    const char* what;
    std::string missing_part;  // removed before the run
    bool cancel;               // a Cancel during the unpacking
    bool installer_starts;
    int code;
    size_t starts;
    std::string logged;
  } cases[] = {
      {"a part missing", "DISK2.BIN", false, true, setup::kExitFailure, 0,
       "BOX File C:\\SETUP\\DISK2.BIN not found.: OK (the default answer; not shown)"},
      {"Cancel: the installer still starts", "", true, true, setup::kExitCancelledOrUsage, 1,
       "STEP unpacking: cancelled"},
      {"an installer that cannot be started", "", false, false, setup::kExitFailure, 1,
       "STEP installer C:\\TALLYMAT\\INSTALL.EXE: cannot be started"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteCheckedPackage();
    // The part is deleted after the package is written, so the run finds the other parts but not
    // this one.
    if (!c.missing_part.empty()) std::remove(SetupFile(c.missing_part).c_str());
    if (c.cancel) {
      // What the wizard's Cancel does, at the third pump of the unpacking.
      ui::headless::Reset();
      // Resetting first makes PumpCount count from the start of this run. Cancel then comes at its
      // third pump.
      ui::headless::OnPump([] {
        if (ui::headless::PumpCount() == 3) setup::CancelFlag = true;
      });
    }
    // Run is not used here because it resets the headless UI, which would undo the pump handler
    // set up above.
    setup::TProgramStarter starter;
    EXPECT_TRUE(setup::OpenInstallLog("C:\\SETUP.LOG"));
    starter.starter = [&](const std::string& program, const std::string& folder) {
      starts_.push_back({program, folder});
      // A false return stands for an installer that cannot be started.
      return c.installer_starts;
    };
    int code = setup::RunUnattendedInstall(starter);
    setup::CloseInstallLog(code);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(starts_.size(), c.starts);
    // Matching with the line end checks a whole logged line, not just a prefix of a longer one.
    EXPECT_NE(TempDrives::ReadFile(Host('C', "SETUP.LOG")).find(c.logged + "\r\n"), std::string::npos);
    EXPECT_TRUE(ui::headless::ShownBoxes().empty());
  }
}

// The environment files are placed as the wizard places them, each logged;
// one that cannot be written is a box answered by default, and the install
// goes on.
TEST_F(UnattendedInstallTest, PlacesTheEnvironmentFilesAndAnswersTheirBoxByDefault) {
  // Prefixes of the two step lines. Each case appends the outcome: copied, there already, not
  // beside the setup, or failed.
  const std::string autoexec = "STEP environment file c:\\windows\\system32\\autoexec.nt: ";
  const std::string config = "STEP environment file c:\\windows\\system32\\config.nt: ";
  struct Case {
    const char* what;
    bool autoexec_beside;
    // Written with "system" as its content, so the case can tell a kept file from a copied one.
    std::string in_system;  // "autoexec.nt" or "config.nt" already there ("" none)
    bool autoexec_unwritable;
    std::vector<std::string> logged;  // in this order, one after the other
    std::string autoexec_after, config_after;  // "" when absent
  } cases[] = {
      {"both missing", true, "", false,
       {autoexec + "copied from C:\\SETUP\\autoexec.nt", config + "copied from C:\\SETUP\\config.nt"},
       "setup autoexec", "setup config"},
      {"config.nt there", true, "config.nt", false,
       {autoexec + "copied from C:\\SETUP\\autoexec.nt", config + "there already"}, "setup autoexec", "system"},
      {"autoexec.nt not beside the setup", false, "", false,
       {autoexec + "not beside the setup", config + "copied from C:\\SETUP\\config.nt"}, "", "setup config"},
      {"autoexec.nt cannot be written", true, "", true,
       {autoexec + "failed", config + "copied from C:\\SETUP\\config.nt",
        "BOX Copying c:\\windows\\system32\\autoexec.nt failed.: OK (the default answer; not shown)",
        "STEP install folder C:\\TALLYMAT\\: made"},
       "", "setup config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteCheckedPackage();
    // The system folder is made in every case; without it the log reads "no folder" and nothing is
    // placed.
    const std::string system = Host('C', "WINDOWS\\SYSTEM32\\");
    std::filesystem::create_directories(system);
    if (c.autoexec_beside) TempDrives::WriteFile(SetupFile("autoexec.nt"), "setup autoexec");
    TempDrives::WriteFile(SetupFile("config.nt"), "setup config");
    if (!c.in_system.empty()) TempDrives::WriteFile(system + c.in_system, "system");
    // A folder of that name: the file cannot be created.
    if (c.autoexec_unwritable) std::filesystem::create_directories(system + "autoexec.nt");
    EXPECT_EQ(Run(), setup::kExitSuccess);
    EXPECT_EQ(starts_.size(), 1u);
    // Finds where the expected run of lines begins, then compares that many lines from there. The
    // min keeps the slice inside the log. For example, a match on the second-to-last line with
    // four lines expected compares two, and the comparison fails instead of reading past the end.
    auto first = std::find(log_.begin(), log_.end(), c.logged.front());
    ASSERT_NE(first, log_.end());
    ptrdiff_t compared = std::min<ptrdiff_t>(log_.end() - first, ptrdiff_t(c.logged.size()));
    EXPECT_EQ(std::vector<std::string>(first, first + compared), c.logged);
    // A path that is not a regular file, such as the folder made above, reads as "", the same as
    // an absent file.
    auto read = [&](const std::string& name) {
      return std::filesystem::is_regular_file(system + name) ? TempDrives::ReadFile(system + name) : "";
    };
    EXPECT_EQ(read("autoexec.nt"), c.autoexec_after);
    EXPECT_EQ(read("config.nt"), c.config_after);
    EXPECT_EQ(TempDrives::ReadFile(Host('C', "TALLYMAT\\C.DAT")), package_bytes::Pattern(20000));
    // Even the case with a failed environment file ends with code 0.
    EXPECT_EQ(log_.back(), "EXIT 0");
  }
}

// No OpenInstallLog here, so the run writes no log file and leaves no log open.
TEST_F(UnattendedInstallTest, WithoutALogNothingIsWritten) {
  WriteCheckedPackage();
  setup::TProgramStarter starter;
  starter.starter = [](const std::string&, const std::string&) { return true; };
  EXPECT_EQ(setup::RunUnattendedInstall(starter), setup::kExitSuccess);
  EXPECT_FALSE(setup::InstallLogOpen());
  EXPECT_FALSE(TempDrives::Exists(Host('C', "SETUP.LOG")));
  // An open on a drive that does not exist fails and returns false.
  EXPECT_FALSE(setup::OpenInstallLog("Q:\\NOWHERE\\SETUP.LOG"));
}

}  // namespace
