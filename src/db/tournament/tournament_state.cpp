// Settings and open state of the tournament database.
#include "db/tournament/tournament_state.h"

#include <cassert>

#include "db/engine/header_peek.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_layouts.h"
#include "db/tournament/tournament_db.h"
#include "support/paths.h"
#include "support/suite_config.h"

namespace db {

bool TournamentDbFolderFixed = false;
std::string TournamentDbFolder;
bool TournamentRepairMode = false;
bool VersionNoticeShown = false;
int CurrentTournamentTable = 0;

std::array<TournamentTableState, kTournamentTableCount + 1> TournamentTables;

namespace {

TournamentTableState& State(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  return TournamentTables[table];
}

}  // namespace

bool TournamentTableOpen(int table) { return State(table).data != nullptr; }

std::string TournamentTableFolder(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  if (table == dictionary::kTdinfo) return support::NormalizeDir(support::SuiteConfig.PlayerDir());
  if (!TournamentDbFolderFixed) TournamentDbFolder = support::NormalizeDir(support::SuiteConfig.WorkDir());
  return TournamentDbFolder;
}

std::optional<int32_t> StoredRecordSize(int table, int file) {
  const TournamentTableDef& def = TournamentTable(table);
  assert(file >= 0 && file <= def.key_count);
  const std::string_view name = file == 0 ? def.data_file : def.keys[file - 1].file;
  return ReadHeaderInt(TournamentTableFolder(table) + std::string(name), header_offset::kRecordSize);
}

RecordFile& TournamentDataFile(int table) {
  assert(TournamentTableOpen(table));
  return *State(table).data;
}

KeyFile& TournamentKeyFile(int table, int key) {
  assert(TournamentTableOpen(table));
  assert(key >= 1 && key <= TournamentTable(table).key_count);
  assert(State(table).keys[key - 1] != nullptr);
  return *State(table).keys[key - 1];
}

int TournamentRecordSize(int table) { return State(table).record_size; }

std::span<uint8_t> TournamentBuffer(int table) { return State(table).buffer; }

RecordView TournamentView(int table) { return RecordView(TournamentLayout(table), TournamentBuffer(table)); }
int32_t& TournamentRecordNo(int table) { return State(table).current; }
bool& TournamentHasCurrent(int table) { return State(table).has_current; }

void ResetTournamentDatabase() {
  CloseTournamentTables();
  for (TournamentTableState& state : TournamentTables) state = {};
  TournamentDbFolderFixed = false;
  TournamentDbFolder.clear();
  TournamentRepairMode = false;
  VersionNoticeShown = false;
  CurrentTournamentTable = 0;
}

}  // namespace db
