// SETUP.EXE: the program start and end of the Tallymate setup.
//
// First the quiet error mode (platform/win32/error_mode.h), so that probing
// the drives raises no system box; then the command line
// (setup/command_line.h): /? shows the switches in a box and ends, and a
// switch not understood does so with the problem first (no box with /S).
// Then the shared units, in dependency order (the record-file engine's
// buffer and page cache are static, and its failures are handed to the
// error handler; the player database and then the
// tournament database put their shutdown hooks in the exit chain, so that
// the tournament's runs first; the repair is made the one that a confirmed
// repair offer runs; the suite configuration is read last), the log of
// /LOG=PATH, and the application title. Then either the unattended install
// of /S, or the wizard window and the message loop. End: the log is closed,
// the exit chain runs, last hook first, and the exit code is 0 for the
// wizard, as always, and the unattended install's own for /S. A fatal error
// leaves through errors::StopProgram instead, which ends the process at once
// with exit code 0 and runs no hook.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/repair/repair_database.h"
#include "db/tournament/tournament_db.h"
#include "errors/error_handler.h"
#include "platform/win32/error_mode.h"
#include "setup/command_line.h"
#include "setup/dos_setup.h"
#include "setup/install_log.h"
#include "setup/unattended_install.h"
#include "setup/wizard_texts.h"
#include "support/exit_chain.h"
#include "support/suite_config.h"
#include "ui/application.h"

namespace {

// The switches, in an information box of the setup's own caption.
void ShowSwitches(const std::string& problem) {
  std::string text;
  for (char c : setup::SwitchesText(problem)) text += c == '\r' ? std::string("\r\n") : std::string(1, c);
  MessageBoxA(nullptr, text.c_str(), setup::kWizardCaption,
              (problem.empty() ? MB_ICONINFORMATION : MB_ICONSTOP) | MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

int RunWizard() {
  setup::TInstForm form;
  setup::InstForm = &form;
  form.Show();
  ui::Run();
  setup::InstForm = nullptr;
  return setup::kExitSuccess;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::QuietSystemErrorBoxes();  // before any drive is probed
  // The C runtime splits the command line as every Windows program's is.
  const setup::SetupOptions options = setup::ParseSetupArguments(std::vector<std::string>(__argv + 1, __argv + __argc));
  if (options.help || !options.problem.empty()) {
    if (!options.unattended || options.problem.empty()) ShowSwitches(options.problem);
    return options.problem.empty() ? setup::kExitSuccess : setup::kExitCancelledOrUsage;
  }
  db::SetErrorReporter(errors::ReportError);
  db::InstallPlayerDbShutdownHook();
  db::InstallTournamentDbShutdownHook();
  db::InstallRepairOffer();
  support::StartSuiteConfig();
  errors::CheckSuiteConfigRead();
  ui::SetTitle(setup::kWizardCaption);
  if (!options.log.empty() && !setup::OpenInstallLog(options.log)) {
    if (!options.unattended)
      ui::ShowErrorBox("The log " + options.log + " cannot be made.", ui::ErrorBoxButtons::kOk);
    return setup::kExitFailure;
  }
  int exit_code = 0;
  if (options.unattended) {
    setup::TProgramStarter starter;
    exit_code = setup::RunUnattendedInstall(starter);
  } else {
    exit_code = RunWizard();
  }
  setup::CloseInstallLog(exit_code);
  support::RunExitChain();
  return exit_code;
}
