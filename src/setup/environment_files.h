// The DOS environment files autoexec.nt and config.nt: copied at start from
// the setup's folder into the Windows system folder where they are missing.
#pragma once
#include <string>

namespace setup {

inline constexpr char kSystemFolder[] = "c:\\windows\\system32";

// When the system folder exists, copies each of the two files that is
// missing there from SetupDir. A file the setup lacks too is passed over.
//
// The files are a convenience: a failed copy (a system folder the user may
// not write, say) is reported in the error box "Copying ... failed." and
// does not silence the wizard, so CancelFlag is put back as it was unless
// the user pressed Cancel meanwhile.
void PlaceEnvironmentFiles();

}  // namespace setup
