// Placing the DOS environment files.
#include "setup/environment_files.h"

#include "platform/file_system.h"
#include "setup/copy_failure.h"
#include "setup/file_copier.h"
#include "setup/install_log.h"
#include "setup/setup_state.h"
#include "support/paths.h"
#include "ui/application.h"

namespace setup {
namespace {

// Copies one file where it is missing; the message of a failed copy, or "".
std::string PlaceFile(const std::string& name) {
  std::string target = std::string(kSystemFolder) + "\\" + name;
  if (platform::FileExists(target)) {
    LogStep("environment file " + target, "there already");
    return {};
  }
  bool cancelled = CancelFlag;
  int result = CopyFileSpan(SetupDir + name, target, 0, 0, 0, false);
  std::string failed = TakeFailedCopy();
  LogStep("environment file " + target, !failed.empty()         ? "failed"
                                        : result == kCopied     ? "copied from " + SetupDir + name
                                                                : "not beside the setup");
  if (!failed.empty() && !cancelled && !ui::Terminated()) CancelFlag = false;
  return failed;
}

}  // namespace

void PlaceEnvironmentFiles() {
  if (!support::DirExists(kSystemFolder)) return LogStep("environment files", "no folder " + std::string(kSystemFolder));
  std::string failed = PlaceFile("autoexec.nt");
  std::string second = PlaceFile("config.nt");
  if (failed.empty()) failed = second;
  if (!failed.empty()) ReportFailedCopy(failed);
}

}  // namespace setup
