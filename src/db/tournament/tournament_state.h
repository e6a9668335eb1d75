// The open state of the tournament tables, shared by the units of the
// tournament database. A table is open exactly when its data file control
// block exists; its key files' blocks exist for its keys 1..key count.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/records/record_fields.h"
#include "db/tournament/tournament_tables.h"

namespace db {

struct TournamentTableState {
  std::unique_ptr<RecordFile> data;
  std::array<std::unique_ptr<KeyFile>, kTournamentKeysPerTable> keys;
  int record_size = 0;  // the record size in use
  // Large enough for every slot the engine transfers, so that a slot of a
  // file adopted with another size is read and written whole.
  std::array<uint8_t, MaxDataRecSize> buffer{};
  int32_t current = 0;
  bool has_current = false;
};

// Index 1..7; entry 0 unused.
extern std::array<TournamentTableState, kTournamentTableCount + 1> TournamentTables;

// The record buffer of table 1..7 seen through its layout.
RecordView TournamentView(int table);

// Width of the stamp that FBALANCE and FOFS records carry in field 3.
inline constexpr int kStampWidth = 4;

// The ordinary upper case of a key text: only the letters a to z change.
std::string UpperKeyText(std::string text);

}  // namespace db
