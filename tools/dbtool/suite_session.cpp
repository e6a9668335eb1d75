// The console session of the suite's units: configuration, engine errors and
// boxes.
#include "suite_session.h"

#include <cstdio>
#include <cstdlib>

#include "db/engine/engine_state.h"
#include "errors/error_handler.h"
#include "commands.h"
#include "host_folder.h"
#include "progress_line.h"
#include "support/suite_config.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/headless/headless.h"

namespace dbtool {
namespace {

std::string suite_folder;
std::string host_folder_named;

// The suite's path of a file in the folder, with the folder as it was named
// on the command line.
std::string HostName(const std::string& file_name) {
  if (!suite_folder.empty() && file_name.starts_with(suite_folder))
    return host_folder_named + "/" + file_name.substr(suite_folder.size());
  return file_name;
}

// An engine error ends the command at once, as the error handler ends the
// suite's programs; the files stay as the error left them.
void ReportAndExit(int32_t code, const std::string& file_name) {
  EndProgressLine();
  const int16_t magnitude = static_cast<int16_t>(code < 0 ? -code : code);
  std::printf("error %d on %s: %s\n", static_cast<int>(code), HostName(file_name).c_str(),
              errors::ErrorText(magnitude).c_str());
  std::exit(1);
}

void PrintBox(ui::Form& form) {
  std::string message;
  for (ui::Control* c : form.children())
    if (c->name() == "Label1") message = c->text();
  EndProgressLine();
  std::printf("box: %s\n", BoxLine(message).c_str());
  std::fflush(stdout);
  form.KeyDown(ui::Key::kEnter);
}

}  // namespace

std::string BoxLine(const std::string& message) {
  std::string line;
  for (char c : message) line += c == '\r' ? std::string(" | ") : std::string(1, c);
  return line;
}

std::string StartSuiteSession(const std::string& host_folder, bool tournament) {
  suite_folder = SuiteFolder(host_folder);
  host_folder_named = host_folder;
  if (suite_folder.empty()) {
    std::fprintf(stderr, "dbtool: the folder %s is longer than a configured folder may be (40 characters)\n",
                 host_folder.c_str());
    return "";
  }
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, suite_folder);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, suite_folder);
  support::SuiteConfig.SetDir(support::config_layout::kTournamentDir, suite_folder);
  support::SuiteConfig.bytes[support::config_layout::kUseTournamentDb] = tournament ? 1 : 0;
  db::SetErrorReporter(ReportAndExit);
  // A refusal that stops the suite's programs (a database of a newer
  // version, say) ends the command as a failure.
  errors::SetStopExitCode(kFaulty);
  ui::headless::OnModal(PrintBox);
  return suite_folder;
}

}  // namespace dbtool
