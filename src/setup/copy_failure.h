// Reporting a failed copy. The copier only records the first failure
// (FailedCopy); the wizard shows it once, in the platform's error box, when
// the step that ran the copy ends.
#pragma once
#include <string>

namespace setup {

// The message of the first failure since the last call, or ""; clears it.
std::string TakeFailedCopy();

// Shows the message of a failure in the error box.
void ReportFailedCopy(const std::string& message);

// Takes the recorded failure and shows it; true when there was one.
bool ReportPendingCopyFailure();

}  // namespace setup
