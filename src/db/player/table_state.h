// The open state of the player tables, shared by the units of the player
// database: each open table owns its data file and key files. A table is
// open exactly when its data file control block exists.
#pragma once
#include <array>
#include <memory>

#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/player/player_tables.h"
#include "db/records/record_layouts.h"

namespace db {

struct PlayerTableFiles {
  std::unique_ptr<RecordFile> data;
  std::array<std::unique_ptr<KeyFile>, kMaxKeysPerTable> keys;
  int record_size = 0;
};

// Index 1..11; entry 0 unused.
extern std::array<PlayerTableFiles, kPlayerTableCount + 1> PlayerFiles;

}  // namespace db
