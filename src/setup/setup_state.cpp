// The setup program's process-wide state.
#include "setup/setup_state.h"

namespace setup {

bool CancelFlag = false;
std::string SetupDir;
std::string InstallDir;
std::string PackageVersion;
bool Unattended = false;

void ResetSetupState() {
  CancelFlag = false;
  SetupDir.clear();
  InstallDir.clear();
  PackageVersion.clear();
  Unattended = false;
}

}  // namespace setup
