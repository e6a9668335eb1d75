// The work of the install step, shared by the wizard and the unattended
// install (SETUP.EXE /S): the install folder (C:\TALLYMAT when no
// installation was found, made when missing), the three parts unpacked into
// it, then the installer started from it. After the user's Cancel the
// installer still starts: what was unpacked before is whole. After a failed
// copy it does not (it would install from a half-copied folder): the
// failure's box is shown instead.
#pragma once
#include "setup/dos_setup.h"

namespace setup {

enum class InstallOutcome {
  kStarted,      // every part unpacked, the installer started
  kStartFailed,  // every part unpacked, the installer could not be started
  kFailed,       // a copy failed: the installer was not started
  kCancelled,    // Cancel during the unpacking
};

InstallOutcome UnpackAndStartInstaller(const TProgramStarter& starter);

}  // namespace setup
