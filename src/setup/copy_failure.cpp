// The "Copying ... failed." box.
#include "setup/copy_failure.h"

#include <utility>

#include "setup/file_copier.h"
#include "setup/wizard_texts.h"
#include "ui/application.h"

namespace setup {

std::string TakeFailedCopy() { return std::exchange(FailedCopyTarget, std::string()); }

void ReportFailedCopy(const std::string& target) {
  ui::ShowErrorBox(CopyFailedText(target), ui::ErrorBoxButtons::kOk);
}

bool ReportPendingCopyFailure() {
  std::string failed = TakeFailedCopy();
  if (failed.empty()) return false;
  ReportFailedCopy(failed);
  return true;
}

}  // namespace setup
