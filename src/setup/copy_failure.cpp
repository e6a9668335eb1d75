// The box that reports a failed copy.
#include "setup/copy_failure.h"

#include <utility>

#include "setup/file_copier.h"
#include "setup/setup_box.h"
#include "ui/application.h"

namespace setup {

std::string TakeFailedCopy() { return std::exchange(FailedCopy, {}).message; }

void ReportFailedCopy(const std::string& message) { ShowSetupBox(message, ui::ErrorBoxButtons::kOk); }

bool ReportPendingCopyFailure() {
  std::string failed = TakeFailedCopy();
  if (failed.empty()) return false;
  ReportFailedCopy(failed);
  return true;
}

}  // namespace setup
