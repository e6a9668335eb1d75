// REPAIR.EXE: the program start and end of the Tallymate database repair.
//
// Start: first the quiet error mode (platform/win32/error_mode.h), so that
// probing the folders of CS.CFG raises no system box; then the shared
// units in the same order as every program of the suite (the record-file
// engine's buffer and page cache are static, and its failures are handed to
// the error handler; the player database and then the tournament database
// put their shutdown hooks in the exit chain, so that the tournament's runs
// first; the repair is made the one that a confirmed repair offer of the
// error handler runs; the suite
// configuration is read last, from CS.CFG in the current folder). The
// program has no window of its own: the interactive repair opens its dialogs
// (the choice of database in tournament mode, the confirmation, the progress
// window, the closing boxes) and returns. End: the exit chain runs, last
// hook first. A confirmation answered No or Cancel, and any fatal error,
// leave through errors::StopProgram instead, which ends the process at once
// with exit code 0 and runs no hook.
#include <windows.h>

#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/repair/repair_database.h"
#include "db/tournament/tournament_db.h"
#include "errors/error_handler.h"
#include "platform/win32/error_mode.h"
#include "support/exit_chain.h"
#include "support/suite_config.h"
#include "ui/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  platform::win32::QuietSystemErrorBoxes();  // before any drive is probed
  db::SetErrorReporter(errors::ReportError);
  db::InstallPlayerDbShutdownHook();
  db::InstallTournamentDbShutdownHook();
  db::InstallRepairOffer();
  support::StartSuiteConfig();
  errors::CheckSuiteConfigRead();
  ui::SetTitle("Tallymate Repair");
  db::RepairDatabase(true, "");
  support::RunExitChain();
  return 0;
}
