// The wizard's start-up sequence and the search for an installation.
#include "platform/file_system.h"
#include "platform/process.h"
#include "setup/dos_setup.h"
#include "setup/environment_files.h"
#include "setup/install_log.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "support/paths.h"

namespace setup {

bool HasInstallation(char letter) {
  InstallDir = std::string(1, letter) + ":\\TALLYMAT";
  bool folder = support::DirExists(InstallDir);
  InstallDir += "\\";
  return folder && platform::FileExists(InstallDir + "SCORE.OVR") && platform::FileExists(InstallDir + "DRIM3.EXE");
}

bool FindInstallation() {
  bool found = false;
  for (char letter = 'C'; letter <= 'Z' && !found; ++letter) found = HasInstallation(letter);
  if (!found) InstallDir.clear();
  CurrentStep = TWizardStep::wsIntro;
  LogStep("installation search", found ? InstallDir + " found" : "none found");
  return found;
}

void TInstForm::Initialize() {
  LayOut();
  SetupDir = support::NormalizeDir(support::ParentDir(platform::ProgramPath()));
  LogLine("SETUP wizard from " + SetupDir);
  bool located = LocatePackage();
  if (!ValidateParts(located)) return;
  FindInstallation();
  FillChoiceList();
  ShowStep();
  PlaceEnvironmentFiles();
}

}  // namespace setup
