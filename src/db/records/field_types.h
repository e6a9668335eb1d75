// Beside the field dictionary (record_dictionary.h): what each field holds,
// the fields each key file is built from, and the links between tables, as
// data for programs that carry the records out of the suite (dbtool export).
// Nothing here changes how a record is stored, read or checked.
//
// Field types, one letter per field in the table's field order:
//
//   LETTER  TYPE      STORED AS
//   T       text      characters, blank-padded
//   I       integer   a right-aligned decimal number, or (a binary field)
//                     big-endian bytes as IntToKey writes them
//   R       real      a right-aligned decimal number with a fraction
//   D       date      MMDDYYYY (8 characters) or MMYYYY (6), as DateToKey reads
//   B       blob      bytes without a meaning of their own
#pragma once
#include <array>
#include <string_view>

#include "db/records/record_dictionary.h"

namespace db::dictionary {

enum class FieldType : char { kText = 'T', kInteger = 'I', kReal = 'R', kDate = 'D', kBlob = 'B' };

// ---- Field types ---------------------------------------------------------

inline constexpr std::string_view kPlayerTypes[kPlayerTableCount] = {
    "DTTTTTTTDTITTTIDTTIITITDDTTTTTIT",         // PLAYERN
    "TTI",                                      // PLAYERGR
    "TTTTTTTT",                                 // TOURN
    "TDTTIIIIIITITTIITIT",                      // TOURNEV
    "TTTTTTTTTTTTTT",                           // CLUBDEF
    "TITTDTTTTITITIIIIIRTTTTTRRRIRRRRRTTIITT",  // CLUBGAME
    "TITRTTRITITTIIIIT",                        // ATTEND
    "TIIDRIT",                                  // PERCENT
    "TITTTTTT",                                 // CLUBSANC
    "ITIITTTITRTITTIT",                         // OARANK
    "DTTTTTTTDTITTTIDTTIITITDDTTTTTIT",         // PLCHANGE: PLAYERN's fields
};

// The tournament fields follow their blank values: a number with decimals is
// real, one without (or a "0" text) an integer, a binary field an integer.
inline constexpr std::string_view kTournamentTypes[kTournamentTableCount] = {
    "RRRRRRRRRRRTRRTRRRRRRRRRIRRRRIRRRRRRRRRRRRRTRRRRRRRRRTRTTTTTRRRTTRRRRRRIRRIRRTRRRT",  // FTINFO
    "TIRRTDTRRTIRTTT",              // FWKSHEET
    "TITRIRITRTTTIRTTRRRRRRRRRRT",  // FINVOICE
    "TRIRRITIRTRT",                 // FINVITEM
    "RTITRRITT",                    // FBALANCE
    "RTITRRITT",                    // FOFS
    "TTTTTTTT",                     // TDINFO
};

consteval bool TypesFitLayouts() {
  for (int t = 0; t < kPlayerTableCount; ++t)
    if (int(kPlayerTypes[t].size()) != kPlayerLayouts[t].FieldCount()) return false;
  for (int t = 0; t < kTournamentTableCount; ++t)
    if (int(kTournamentTypes[t].size()) != kTournamentLayouts[t].FieldCount()) return false;
  return true;
}
static_assert(TypesFitLayouts(), "one type letter per field of every table");

// The type of field 1.. of player (tournament false) or tournament table 1...
constexpr FieldType TypeOf(bool tournament, int table, int field) {
  const std::string_view types = tournament ? kTournamentTypes[table - 1] : kPlayerTypes[table - 1];
  return FieldType(types[size_t(field - 1)]);
}

// ---- Key files -----------------------------------------------------------

// The fields a key file's text is built from, in order (0 ends the list),
// and whether its text parts are upper-cased. A date part is keyed as
// DateToKey gives it, that is in the order of its year, month and day.
struct KeyFields {
  std::array<int, 5> fields;
  bool upper = false;
};

inline constexpr int kMaxKeysPerTable = 3;

namespace key_fields {
constexpr const RecordLayout& P(int table) { return kPlayerLayouts[table - 1]; }
inline constexpr KeyFields kPlayer[kPlayerTableCount][kMaxKeysPerTable] = {
    {{{FieldNo(P(kPlayern), "LAST_NAME"), FieldNo(P(kPlayern), "FIRST_NAME")}, true},
     {{FieldNo(P(kPlayern), "PLAYER_NO")}},
     {{FieldNo(P(kPlayern), "RECORD_NO")}}},
    {{{FieldNo(P(kPlayergr), "RECORD_NO"), FieldNo(P(kPlayergr), "GROUP")}}},
    {{{FieldNo(P(kTourn), "SANCTION_NO")}, true}},
    {{{FieldNo(P(kTournev), "SANCTION_NO"), FieldNo(P(kTournev), "EVENT_CODE")}, true},
     {{FieldNo(P(kTournev), "EVENT_NAME")}, true},
     {{FieldNo(P(kTournev), "HASH")}}},
    {{{FieldNo(P(kClubdef), "CLUB_NO")}}},
    {{{FieldNo(P(kClubgame), "CLUB_NO"), FieldNo(P(kClubgame), "EVENT_DATE"), FieldNo(P(kClubgame), "CLUB_SESS_NO"),
       FieldNo(P(kClubgame), "SESSION_NO"), FieldNo(P(kClubgame), "SECTION")}},
     {{FieldNo(P(kClubgame), "EVENT_NCODE"), FieldNo(P(kClubgame), "SESSION_NO")}},
     {{FieldNo(P(kClubgame), "HASH")}}},
    {{{FieldNo(P(kAttend), "RECORD_NO"), FieldNo(P(kAttend), "HASH"), FieldNo(P(kAttend), "SESSION_NO")}},
     {{FieldNo(P(kAttend), "HASH"), FieldNo(P(kAttend), "SESSION_NO"), FieldNo(P(kAttend), "SECTION")}},
     {{FieldNo(P(kAttend), "HASH"), FieldNo(P(kAttend), "RECORD_NO"), FieldNo(P(kAttend), "SESSION_NO")}}},
    {{{FieldNo(P(kPercent), "RECORD_NO"), FieldNo(P(kPercent), "PERCENT_DATE")}},
     {{FieldNo(P(kPercent), "CLUB_NO"), FieldNo(P(kPercent), "PERCENT_DATE"), FieldNo(P(kPercent), "CLUB_SESS_NO")}},
     {{FieldNo(P(kPercent), "HASH")}}},
    {{{FieldNo(P(kClubsanc), "CLUB_NO"), FieldNo(P(kClubsanc), "CLUB_SESS_NO"), FieldNo(P(kClubsanc), "GAME_TYPE")}}},
    {{{FieldNo(P(kOarank), "RECORD_NO"), FieldNo(P(kOarank), "HASH"), FieldNo(P(kOarank), "SESSION_NO")}},
     {{FieldNo(P(kOarank), "HASH"), FieldNo(P(kOarank), "SESSION_NO"), FieldNo(P(kOarank), "SECTION")}},
     {{FieldNo(P(kOarank), "HASH"), FieldNo(P(kOarank), "RECORD_NO"), FieldNo(P(kOarank), "SESSION_NO")}}},
    {{{FieldNo(P(kPlchange), "LAST_NAME"), FieldNo(P(kPlchange), "FIRST_NAME")}, true},
     {{FieldNo(P(kPlchange), "PLAYER_NO")}},
     {{FieldNo(P(kPlchange), "RECORD_NO")}}},
};

// FBALANCE and FOFS end their keys with an amount part that is not a field
// (larger amounts first in some categories); their stamp decides before it.
inline constexpr KeyFields kTournament[kTournamentTableCount][kMaxKeysPerTable] = {
    {{{44}, true}},                              // FTINFO
    {{{10, 6, 13, 5}, true}},                    // FWKSHEET
    {{{12, 15}, true}, {{5}}},                   // FINVOICE (key 2 is FTINFO.K2)
    {{{3, 6, 8}}},                               // FINVITEM
    {{{8, 2, 7, 3}, true}},                      // FBALANCE
    {{{8, 2, 7, 3}, true}},                      // FOFS
    {{{6, 5}, true}, {{2}}, {{3}}},              // TDINFO
};
}  // namespace key_fields

constexpr const KeyFields& KeyFieldsOf(bool tournament, int table, int key) {
  return tournament ? key_fields::kTournament[table - 1][key - 1] : key_fields::kPlayer[table - 1][key - 1];
}

// ---- Links ---------------------------------------------------------------

// A child record belongs to the parent record whose field holds the value of
// the child's field (the child's link key file begins with it). An ATTEND
// record belongs to a TOURNEV or a CLUBGAME record, by the same HASH.
struct TableLink {
  bool tournament;
  int child;
  int child_field;
  int parent;
  int parent_field;
};

inline constexpr TableLink kLinks[] = {
    {false, kPlayergr, FieldNo(key_fields::P(kPlayergr), "RECORD_NO"), kPlayern, FieldNo(key_fields::P(kPlayern), "RECORD_NO")},
    {false, kPercent, FieldNo(key_fields::P(kPercent), "RECORD_NO"), kPlayern, FieldNo(key_fields::P(kPlayern), "RECORD_NO")},
    {false, kAttend, FieldNo(key_fields::P(kAttend), "RECORD_NO"), kPlayern, FieldNo(key_fields::P(kPlayern), "RECORD_NO")},
    {false, kOarank, FieldNo(key_fields::P(kOarank), "RECORD_NO"), kPlayern, FieldNo(key_fields::P(kPlayern), "RECORD_NO")},
    {false, kTournev, FieldNo(key_fields::P(kTournev), "SANCTION_NO"), kTourn, FieldNo(key_fields::P(kTourn), "SANCTION_NO")},
    {false, kAttend, FieldNo(key_fields::P(kAttend), "HASH"), kTournev, FieldNo(key_fields::P(kTournev), "HASH")},
    {false, kOarank, FieldNo(key_fields::P(kOarank), "HASH"), kTournev, FieldNo(key_fields::P(kTournev), "HASH")},
    {false, kClubgame, FieldNo(key_fields::P(kClubgame), "CLUB_NO"), kClubdef, FieldNo(key_fields::P(kClubdef), "CLUB_NO")},
    {false, kClubsanc, FieldNo(key_fields::P(kClubsanc), "CLUB_NO"), kClubdef, FieldNo(key_fields::P(kClubdef), "CLUB_NO")},
    {false, kAttend, FieldNo(key_fields::P(kAttend), "HASH"), kClubgame, FieldNo(key_fields::P(kClubgame), "HASH")},
    {true, kFwksheet, 10, kFtinfo, 44},
    {true, kFinvoice, 12, kFtinfo, 44},
    {true, kFbalance, 8, kFtinfo, 44},
    {true, kFofs, 8, kFtinfo, 44},
    {true, kFinvitem, 3, kFinvoice, 5},
};

}  // namespace db::dictionary
