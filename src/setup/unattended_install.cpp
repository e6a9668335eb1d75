// The unattended install.
#include "setup/unattended_install.h"

#include "platform/process.h"
#include "setup/command_line.h"
#include "setup/environment_files.h"
#include "setup/install_log.h"
#include "setup/install_step.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "support/paths.h"

namespace setup {

int RunUnattendedInstall(const TProgramStarter& starter) {
  Unattended = true;
  SetupDir = support::NormalizeDir(support::ParentDir(platform::ProgramPath()));
  LogLine("SETUP unattended install from " + SetupDir);
  if (!ValidateParts(LocatePackage())) return kExitFailure;
  FindInstallation();
  PlaceEnvironmentFiles();
  switch (UnpackAndStartInstaller(starter)) {
    case InstallOutcome::kStarted:
      return kExitSuccess;
    case InstallOutcome::kCancelled:
      return kExitCancelledOrUsage;
    case InstallOutcome::kStartFailed:
    case InstallOutcome::kFailed:
      return kExitFailure;
  }
  return kExitFailure;
}

}  // namespace setup
