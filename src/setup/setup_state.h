// The setup program's process-wide state, shared by the wizard, the package
// reader and copier, and the diskette writer.
#pragma once
#include <string>

namespace setup {

// Set by Cancel and by every failed copy; never cleared. While it is set the
// wizard shows no further step and every copy and delete loop stops.
extern bool CancelFlag;

// Folder of the setup program's own file, ending in a backslash.
extern std::string SetupDir;
// Folder of the installation found at start ("D:\TALLYMAT\"), or empty.
extern std::string InstallDir;
// Version text of the package, at most 8 characters.
extern std::string PackageVersion;
// Set by /S: no wizard is shown, and the setup's boxes take their default
// answer without showing (setup/setup_box.h).
extern bool Unattended;

// Back to the start values (for tests: each starts from a clean state).
void ResetSetupState();

}  // namespace setup
