// Reporting a failed copy. The copier only records the first failure
// (FailedCopyTarget); the wizard shows it once, in the platform's error box,
// when the step that ran the copy ends.
#pragma once
#include <string>

namespace setup {

// The target of the first failed copy since the last call, or ""; clears it.
std::string TakeFailedCopy();

// Shows "Copying " + target + " failed." in the error box.
void ReportFailedCopy(const std::string& target);

// Takes the recorded failure and shows it; true when there was one.
bool ReportPendingCopyFailure();

}  // namespace setup
