// A generator of realistic tournament databases for tests, benchmarks and
// trying out the repair: tournament directors, and per tournament its
// finance record with worksheet lines, the directors' vouchers with their
// items, balance items and OFS items. Every record is sound (each length
// byte equals its field's width), every record has all its keys, and every
// child names an existing parent: worksheet lines, vouchers, balance and
// OFS items their tournament, voucher items their voucher, and each voucher
// a director of TDINFO (by TD code and player number).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "db/records/record_layouts.h"

namespace db {

struct SampleTournamentOptions {
  std::string folder;         // tables 1..6, ending in a backslash
  std::string player_folder;  // TDINFO, ending in a backslash; at most 40 characters
  int tournaments = 2;
  int worksheet_lines = 6;    // per tournament
  // Per tournament, each for another director: at most `directors`.
  int invoices = 3;
  int items_per_invoice = 4;
  int balances = 5;           // per tournament
  int ofs_items = 3;          // per tournament
  int directors = 4;
  uint32_t seed = 1;
};

// Records written, by table number (entry 0 unused).
using SampleTournamentCounts = std::array<int, kTournamentTableCount + 1>;

// Creates the seven tables in their folders (replacing any there) and fills
// them. The tournament database's settings and the configuration are as
// before afterwards, and no tournament table is left open. All counts are 0
// when a table cannot be opened, or when the player folder is too long for
// the configuration (nothing is written then).
SampleTournamentCounts GenerateSampleTournament(const SampleTournamentOptions& options);

}  // namespace db
