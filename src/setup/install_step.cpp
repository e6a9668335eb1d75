// The install step: unpack the three parts into the install folder and start
// the DOS installer from there.
#include "platform/file_system.h"
#include "setup/copy_failure.h"
#include "setup/dos_setup.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "support/paths.h"
#include "ui/application.h"

namespace setup {

void TInstForm::RunInstallStep() {
  BackBut.Hide();
  NextBut.Hide();
  if (InstallDir.empty()) {
    InstallDir = "C:\\TALLYMAT";
    if (!support::DirExists(InstallDir)) platform::CreateDir(InstallDir);  // a failure shows in the copies
    InstallDir += "\\";
  }
  for (int part = 1; part <= 3; ++part) ExtractPart(part, InstallDir);
  // After the user's Cancel the installer still starts: what was unpacked
  // before is whole. After a failed copy it does not: it would install from
  // a half-copied folder.
  if (!ReportPendingCopyFailure()) {
    DoRun.FileName = InstallDir + "INSTALL.EXE";
    DoRun.StartDir = support::ParentDir(InstallDir);
    DoRun.Execute();  // a failure to start is not reported
  }
  ui::Terminate();
}

}  // namespace setup
