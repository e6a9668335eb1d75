// SETUP.EXE: the program start and end of the Tallymate setup.
//
// Start: first the quiet error mode (platform/win32/error_mode.h), so that
// probing the drives raises no system box; then the shared units, in
// dependency order (the record-file
// engine's buffer and page cache are static; the player database and then
// the tournament database put their shutdown hooks in the exit chain, so
// that the tournament's runs first; the repair is made the one that a
// confirmed repair offer runs; the suite configuration is read last),
// then the application title, the wizard window and the message
// loop. End: when the loop is over, the exit chain runs, last hook first. A
// fatal error leaves through errors::StopProgram instead, which ends the
// process at once with exit code 0 and runs no hook.
#include <windows.h>

#include "db/player/player_db.h"
#include "db/repair/repair_database.h"
#include "db/tournament/tournament_db.h"
#include "platform/win32/error_mode.h"
#include "setup/dos_setup.h"
#include "support/exit_chain.h"
#include "support/suite_config.h"
#include "ui/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::QuietSystemErrorBoxes();  // before any drive is probed
  db::InstallPlayerDbShutdownHook();
  db::InstallTournamentDbShutdownHook();
  db::InstallRepairOffer();
  support::StartSuiteConfig();
  ui::SetTitle("Tallymate Setup");
  {
    setup::TInstForm form;
    setup::InstForm = &form;
    form.Show();
    ui::Run();
    setup::InstForm = nullptr;
  }
  support::RunExitChain();
  return 0;
}
