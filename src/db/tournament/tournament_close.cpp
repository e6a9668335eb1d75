// Closing tournament tables, and the shutdown hook that closes every table
// still open when the program ends normally. It is installed after the
// player database's, so it runs before it.
#include <cassert>

#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_state.h"
#include "support/exit_chain.h"

namespace db {
namespace {

support::ExitHook previous_exit_hook = nullptr;

void ShutdownHook() {
  support::ExitProcedure = previous_exit_hook;
  CloseTournamentTables();
}

}  // namespace

void CloseTournamentTable(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  if (!TournamentTableOpen(table)) return;
  TournamentTableState& state = TournamentTables[table];
  CloseRecordFile(*state.data);
  state.data.reset();
  for (auto& key : state.keys) {
    if (key) CloseKeyFile(*key);
    key.reset();
  }
}

void AbandonTournamentTable(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  TournamentTableState& state = TournamentTables[table];
  state.data.reset();
  for (auto& key : state.keys) key.reset();
}

void CloseTournamentTables() {
  for (int t = 1; t <= kTournamentTableCount; ++t) CloseTournamentTable(t);
}

void InstallTournamentDbShutdownHook() {
  previous_exit_hook = support::ExitProcedure;
  support::ExitProcedure = ShutdownHook;
}

}  // namespace db
