// The catalogue of the tournament database: its seven tables with their
// display words, data files, record sizes and key files, and the link
// matrix that ties child tables to their parents.
//
//   NO  TABLE     DATA FILE      SIZE  KEY 1              KEY 2             KEY 3
//   1   FTINFO    FTINFO.DAT     942   FTINFO.K1 10       -                 -
//   2   FWKSHEET  FWKSHEET.DAT   182   FWKSHEET.K1 26 dup -                 -
//   3   FINVOICE  FINVOICE.DAT   252   FINVOICE.K1 13     FTINFO.K2 3       -
//   4   FINVITEM  FINVITEM.DAT    84   FINVITEM.K1 7 dup  -                 -
//   5   FBALANCE  FBALANCE.DAT    88   FBALANCE.K1 25 dup -                 -
//   6   FOFS      FOFS.DAT        88   FOFS.K1 25 dup     -                 -
//   7   TDINFO    TDINFO.DAT     115   TDINFO.K1 24 dup   TDINFO.K2 7       TDINFO.K3 3
//
// FINVOICE's second key file is FTINFO.K2: FTINFO has no second key, so the
// names never meet. TDINFO lives in the player folder, the others in the
// tournament database folder.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "db/records/record_layouts.h"

namespace db {

inline constexpr int kTournamentKeysPerTable = 3;

struct TournamentKeyDef {
  std::string_view file;  // at most 12 characters
  int length;             // at most 40
  bool duplicates;
};

struct TournamentTableDef {
  std::array<std::string_view, 2> words;  // display words; TDINFO has no first word
  std::string_view data_file;             // at most 12 characters
  int record_size;
  std::array<TournamentKeyDef, kTournamentKeysPerTable> keys;
  int key_count;
};

// Table 1..7.
const TournamentTableDef& TournamentTable(int table);
// True for a record size a data file of the table may hold: its current
// size, or that of an older format, which ends where one of its fields ends.
bool IsTournamentRecordSize(int table, int32_t size);

// The link matrix, indexed [child, parent]: the number of the child's key
// file that starts with the parent's key, 0 where the tables are not linked.
//
//   CHILD      PARENT    CHILD KEY  CHILD FIELD  PARENT FIELD
//   FWKSHEET   FTINFO    1          10           44
//   FINVOICE   FTINFO    1          12           44
//   FBALANCE   FTINFO    1          8            44
//   FOFS       FTINFO    1          8            44
//   FINVITEM   FINVOICE  1          3            5
int8_t TournamentLinkKey(int child, int parent);

}  // namespace db
