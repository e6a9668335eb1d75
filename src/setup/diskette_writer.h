// The install diskette writer: the wizard's four diskette steps. Diskette n
// (1 to 3) in drive A: must be a 1.44 MB diskette; one that is not empty is
// wiped after the user agrees; it then receives its identification file
// DISKn and everything unpacked from package part n. Every file written
// to a diskette is read back and compared with what was written
// (ReadBackCopies): a read-back that differs is a failed copy of it.
//
// After a refused or failed diskette the wizard's current step is the one
// before the diskette's step, so that Next asks for the same diskette again.
// A diskette whose copies failed is never announced as written: the
// "Copying ... failed." box is shown instead, and CancelFlag keeps every
// further step from running.
#pragma once
#include "setup/dos_setup.h"

namespace setup {

// A medium must hold more than this many bytes to be a 1.44 MB diskette.
constexpr long long kLargestWrongDensity = 1'399'999;

// Presents one of the steps wsDiskStart, wsDisk1, wsDisk2, wsDisk3.
void ShowDiskStep(TInstForm& form, TWizardStep step);

// Writes diskette n. True when the checks passed and the writing was
// carried out (also when a copy failed during it: that shows through
// CancelFlag); false after a failed check, a refusal, a failed wipe or a
// Cancel during the wipe.
bool WriteDiskette(TInstForm& form, int n);

// Shows Back (for diskettes 1 and 2) and Next, and gives Next the focus.
void RestoreStepButtons(TInstForm& form, int n);

// Makes the step before diskette n's step current, without showing it, and
// restores the buttons.
void StepBackFromDiskette(TInstForm& form, int n);

}  // namespace setup
