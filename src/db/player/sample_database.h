// A generator of realistic player databases for tests and benchmarks:
// players with valid player numbers and their groups, clubs with their games
// and sanctions, tournaments with their events, and the attendance,
// percentages and rankings that tie players to games and events. On request
// some tables are written in the older, shorter formats that the repair
// brings up to date. Every file of the set carries one file-set stamp, and
// the numbering tables keep their highest number in the header.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "db/records/record_layouts.h"

namespace db {

struct SampleDatabaseOptions {
  std::string folder;           // where the tables go, ending in a backslash
  int players = 100;
  int clubs = 3;
  int games_per_club = 12;
  int tournaments = 2;
  int events_per_tournament = 4;
  int attendances_per_player = 6;  // split between club games and events
  // Write PLAYERN, TOURNEV, CLUBDEF, CLUBGAME, ATTEND and OARANK with the
  // record sizes of format level 2 (their oldest format).
  bool older_formats = false;
  uint32_t seed = 1;
};

// Records written, by table number (entry 0 unused).
using SampleCounts = std::array<int, kPlayerTableCount + 1>;

// Creates the tables in the folder (replacing any there) and fills them.
// The player database's settings are as before afterwards and no table is
// left open. PLCHANGE is not written: it lives in the lookup folder.
SampleCounts GenerateSampleDatabase(const SampleDatabaseOptions& options);

}  // namespace db
