// The install step: unpack the three parts into the install folder and start
// the DOS installer from there.
#include "setup/install_step.h"

#include "platform/file_system.h"
#include "setup/copy_failure.h"
#include "setup/install_log.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "support/paths.h"
#include "ui/application.h"

namespace setup {
namespace {

// The install folder: the installation found, else C:\TALLYMAT, made when
// missing (a failure shows in the copies).
void ChooseInstallFolder() {
  if (!InstallDir.empty()) return LogStep("install folder " + InstallDir, "the installation found");
  InstallDir = "C:\\TALLYMAT";
  bool there = support::DirExists(InstallDir);
  bool made = !there && platform::CreateDir(InstallDir);
  InstallDir += "\\";
  LogStep("install folder " + InstallDir, there ? "there" : made ? "made" : "cannot be made");
}

}  // namespace

InstallOutcome UnpackAndStartInstaller(const TProgramStarter& starter) {
  ChooseInstallFolder();
  for (int part = 1; part <= 3; ++part) ExtractPart(part, InstallDir);
  std::string failed = FailedCopy.message;
  bool cancelled = CancelFlag && failed.empty();
  LogStep("unpacking", failed.empty() ? cancelled ? "cancelled" : "done" : "failed: " + failed);
  const std::string installer = InstallDir + "INSTALL.EXE";
  if (ReportPendingCopyFailure()) {
    LogStep("installer " + installer, "not started after a failed copy");
    return InstallOutcome::kFailed;
  }
  TProgramStarter run = starter;
  run.FileName = installer;
  run.StartDir = support::ParentDir(InstallDir);
  bool started = run.Execute();  // the wizard does not report a failure to start
  LogStep("installer " + installer, started ? "started in " + run.StartDir : "cannot be started");
  if (cancelled) return InstallOutcome::kCancelled;
  return started ? InstallOutcome::kStarted : InstallOutcome::kStartFailed;
}

void TInstForm::RunInstallStep() {
  BackBut.Hide();
  NextBut.Hide();
  UnpackAndStartInstaller(DoRun);
  ui::Terminate();
}

}  // namespace setup
