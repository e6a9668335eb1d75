// SETUP.EXE /S: the wizard's install choice with the wizard's defaults, and
// no wizard. In order, as the wizard does them: the check of the package,
// the search for an existing installation, the environment files, the
// unpacking into the install folder, and the start of the installer. Boxes
// take their default answer (setup/setup_box.h); with /LOG every step,
// file and box is logged (setup/install_log.h).
#pragma once
#include "setup/dos_setup.h"

namespace setup {

// Runs the install; the exit code (setup/command_line.h): 0 when every
// part was unpacked and the installer started, 1 for a package that fails
// its check, a failed copy or an installer that cannot be started, 2 for a
// Cancel during the unpacking.
int RunUnattendedInstall(const TProgramStarter& starter);

}  // namespace setup
