// The field dictionary of both databases: every table's fields in order, each
// with its width; the player tables with their names, the tournament tables
// (whose fields are known by number) with their blank values. Layout sizes
// and offsets follow from these lists (record_layouts.h).
#pragma once
#include <array>
#include <string_view>

#include "db/records/record_layouts.h"

namespace db::dictionary {

// Player table numbers.
inline constexpr int kPlayern = 1;
// Player table numbers are positions in kPlayerLayouts plus one: PlayerLayout(n) returns
// kPlayerLayouts[n - 1], so reordering either list changes which layout a number gets.
inline constexpr int kPlayergr = 2;
inline constexpr int kTourn = 3;
inline constexpr int kTournev = 4;
inline constexpr int kClubdef = 5;
inline constexpr int kClubgame = 6;
inline constexpr int kAttend = 7;
inline constexpr int kPercent = 8;
inline constexpr int kClubsanc = 9;
inline constexpr int kOarank = 10;
// The highest player number equals kPlayerTableCount. PLCHANGE shares kPlayernFields, so its
// layout and size are PLAYERN's.
inline constexpr int kPlchange = 11;

// Tournament table numbers.
inline constexpr int kFtinfo = 1;
// Tournament numbers restart at 1 and overlap the player numbers. The database is chosen by
// calling TournamentLayout or PlayerLayout, and these numbers index kTournamentLayouts the same
// way, minus one.
inline constexpr int kFwksheet = 2;
inline constexpr int kFinvoice = 3;
inline constexpr int kFinvitem = 4;
// FBALANCE and FOFS share one list of fixes in the record check (field 9 blanked), and the
// conversion on read has no case for either.
inline constexpr int kFbalance = 5;
inline constexpr int kFofs = 6;
// TDINFO is the highest number, equal to kTournamentTableCount. Neither the record check nor the
// conversion on read has a case for it, so it gets no fixes.
inline constexpr int kTdinfo = 7;

// ---- Player tables -------------------------------------------------------

// A player field that holds a binary number.
inline constexpr FieldDef Binary(std::string_view name, int width) { return {name, width, {}, true}; }

// The declared size must equal the number of entries: std::array accepts fewer and leaves the rest
// with width 0 and an empty name. PLAYERN's widths sum to 294, so its layout size is 4 + 294 + 32
// length bytes = 330.
inline constexpr std::array<FieldDef, 32> kPlayernFields{{
    {"DRIM_DATE", 8},   {"DRIM_RANK", 1},   {"CAT_A", 1},        {"CAT_B", 1},
    {"CITY", 16},       {"FIRST_NAME", 16}, {"GENDER", 1},       {"LAST_NAME", 16},
    {"LOCAL_DATE", 8},  {"MAIL_CODE", 1},   Binary("M_T_D_PTS", 4),    {"PHONE", 20},
    {"PLAYER_NO", 7},   {"RAN_CHECK", 1},   Binary("RECORD_NO", 3),    {"START_DATE", 8},
    {"STATE", 2},       {"STREET2", 26},    Binary("TOT_POINTS", 4),   Binary("RECENT_PTS", 4),
    {"UNIT_NO", 3},     Binary("Y_T_D_PTS", 4),   {"ZIP", 10},         {"PAID_THRU", 6},
    {"DRIM_UPDATE", 8}, {"DISTRICT_NO", 2}, {"COUNTRY", 2},      {"STREET1", 30},
    {"EMAIL", 40},      {"FEE_CODE", 1},    Binary("ELIG_PTS", 4),     {"SPARE", 36},
}};

// Widths 3 + 3 + 3 give a layout size of 4 + 9 + 3 = 16, below the 20-byte slots of its data file.
// RecordView accepts the larger buffer, and field access never reaches the bytes past 16.
inline constexpr std::array<FieldDef, 3> kPlayergrFields{{
    {"GROUP_NO", 3}, {"GROUP", 3}, Binary("RECORD_NO", 3),
}};

// Widths sum to 88, so the layout size is 4 + 88 + 8 = 100.
inline constexpr std::array<FieldDef, 8> kTournFields{{
    {"MNEMONIC", 7},     {"SANCTION_NO", 10}, {"TOURN_CITY", 16}, {"UNIT_NO", 3},
    {"TOURN_DATES", 20}, {"TOURN_NAME", 25},  {"DISTRICT_NO", 2}, {"SPARE", 5},
}};

// E_EXTRA, HASH and DBADDF are binary, so their bytes are numbers, not padded text. Set would
// still pad a short value for them with blanks.
inline constexpr std::array<FieldDef, 19> kTournevFields{{
    {"EVENT_CODE", 4},    {"EVENT_DATE", 8}, {"EVENT_NAME", 25},  {"EVENT_TYPE", 1},
    Binary("E_EXTRA", 3),       Binary("HASH", 3),       {"MAX_MP_A", 4},     {"MAX_MP_B", 4},
    {"MAX_MP_C", 4},      {"MIN_MP", 4},     {"MNEMONIC", 7},     {"RATING", 2},
    {"SANCTION_NO", 10},  {"SENIORS", 1},    {"SESSIONS", 1},     {"STRATS", 1},
    {"STRAT_LETTERS", 3}, Binary("DBADDF", 4),     {"SPARE", 5},
}};

// Field 14 has no name in the stored dictionary; it is named here.
inline constexpr std::array<FieldDef, 14> kClubdefFields{{
    {"CLUB_CITY", 16},     {"CLUB_MANAGER", 30},  {"CLUB_NAME", 40},     {"CLUB_NO", 6},
    {"CLUB_STATE", 2},     {"CLUB_STREET", 26},   {"CLUB_ZIP", 10},      {"CLUB_UNIT", 3},
    {"CLUB_DISTRICT", 2},  {"CLUB_TYPE", 1},      {"CLUB_EMAIL", 40},    {"CLUB_PLAYER_NO", 7},
    {"SPARE", 5},          {"CLUB_RESERVE", 24},
}};

// Field 39 has no name in the stored dictionary; it is named here.
inline constexpr std::array<FieldDef, 39> kClubgameFields{{
    {"CLUB_NO", 6},       {"CLUB_SESS_NO", 2},  {"COMMENT", 36},       {"DIRECTOR", 30},
    {"EVENT_DATE", 8},    {"EVENT_NAME", 25},   {"EVENT_NCODE", 4},    {"GAME_TYPE", 1},
    {"HANDICAP", 1},      Binary("HASH", 3),          {"PAIR_TEAM", 1},      {"RATING", 2},
    {"SECTION", 2},       {"SESSION_NO", 1},    {"STRAT1_MP", 4},      {"STRAT2_MP", 4},
    {"STRAT3_MP", 4},     {"STRATIFIED", 1},    {"TABLES", 4},         {"SANCTION_NO", 10},
    {"SENIORS", 1},       {"SPECIAL_GAME", 1},  {"STRAT_LETTERS", 3},  {"GAME_FILE", 10},
    {"S1_TABLES", 4},     {"S2_TABLES", 4},     {"S3_TABLES", 4},      {"BOARDS", 3},
    {"GAME_RATE", 6},     {"TABLE_RATE", 6},    {"TABLE_FEES", 7},     {"EXTRA_RATE", 6},
    {"EXTRA_FEES", 7},    {"FEE_CODE", 1},      {"LOCAL_CHARITY_NAME", 40},
    {"DRIM_PLAYERS", 3},  {"NON_PLAYERS", 3},   {"SPARE", 1},          {"GAME_RESERVE", 22},
}};

// Widths sum to 43 over 17 fields, giving a layout size of 4 + 43 + 17 = 64.
inline constexpr std::array<FieldDef, 17> kAttendFields{{
    {"CLUB_REPORT", 1}, Binary("HASH", 3),      {"LINK_FILE", 1},  {"MPS", 6},
    {"MP_COLOR", 1},    {"MP_TYPE", 1},   {"PERCENT", 5},    Binary("RECORD_NO", 3),
    {"SECTION", 2},     {"SESSION_NO", 1}, {"STRATUM", 1},   {"DIRECTION", 1},
    {"PAIR_NO", 3},     {"RANK_LOW", 3},  {"RANK_HIGH", 3},  {"BOARDS", 3},
    {"SPARE", 5},
}};

// Widths sum to 29, giving a layout size of 4 + 29 + 7 = 40. Its layout gives 0 as last variable
// field, which LastVariableField reports as none.
inline constexpr std::array<FieldDef, 7> kPercentFields{{
    {"CLUB_NO", 6}, {"CLUB_SESS_NO", 2}, Binary("HASH", 3),    {"PERCENT_DATE", 8},
    {"PERCENT", 5}, Binary("RECORD_NO", 3),    {"SECTION", 2},
}};

// Only text fields. Widths sum to 70, so the layout size is 4 + 70 + 8 = 82.
inline constexpr std::array<FieldDef, 8> kClubsancFields{{
    {"CLUB_NO", 6},   {"CLUB_SESS_NO", 2}, {"DIRECTOR", 30},  {"EVENT_NAME", 25},
    {"GAME_TYPE", 1}, {"HANDICAP", 1},     {"STRATIFIED", 1}, {"TIME", 4},
}};

// Widths sum to 42, so the layout size is 4 + 42 + 16 = 62. Its layout names field 16, the last
// one, as last variable field.
inline constexpr std::array<FieldDef, 16> kOarankFields{{
    Binary("HASH", 3),        {"LINK_FILE", 1},   {"POS_HIGH", 4},   {"POS_LOW", 4},
    {"QUAL_TYPE", 1},   {"RANK_BASE", 2},   {"RANK_TYPE", 1},  Binary("RECORD_NO", 3),
    {"RIBBON_TYPE", 1}, {"SCORE", 9},       {"SECTION", 2},    {"SESSION_NO", 1},
    {"STRATUM", 1},     {"DIRECTION", 1},   {"PAIR_NO", 3},    {"SPARE", 5},
}};

// PLCHANGE has the fields of PLAYERN, and no names of its own.
inline constexpr RecordLayout kPlayerLayouts[kPlayerTableCount] = {
    {"PLAYERN", kPlayernFields, 31},    {"PLAYERGR", kPlayergrFields, 0},
    {"TOURN", kTournFields, 8},         {"TOURNEV", kTournevFields, 19},
    {"CLUBDEF", kClubdefFields, 14},    {"CLUBGAME", kClubgameFields, 39},
    {"ATTEND", kAttendFields, 17},      {"PERCENT", kPercentFields, 0},
    {"CLUBSANC", kClubsancFields, 0},   {"OARANK", kOarankFields, 16},
    {"PLCHANGE", kPlayernFields, 31},
};

// ---- Tournament tables ---------------------------------------------------

// A tournament field: width and blank value, no name; B for one that holds
// a binary number.
inline constexpr FieldDef F(int width, FieldValue blank) { return {"", width, blank}; }
// Every tournament field has an empty name, and FieldNumber never matches an empty name, so
// FieldNo cannot reach them. Code refers to them by number only, as the check and conversion lists
// do.
inline constexpr FieldDef B(int width, FieldValue blank) { return {"", width, blank, true}; }

// With 82 fields, FTINFO fills every entry of RecordLayout's offsets_ array (kMaxFieldsPerTable),
// and one more would trip its assert. Blank values of NotSet make BlankTournamentRecord leave
// those fields, length byte included, as the buffer held them.
inline constexpr std::array<FieldDef, 82> kFtinfoFields{{
    F(10, Zero(2)), F(10, Zero(2)), F(8, Zero(2)),   F(8, Zero(2)),    // 1-4
    F(9, Zero(2)),  F(9, Zero(2)),  F(10, Zero(2)),  F(9, Zero(2)),    // 5-8
    F(9, Zero(2)),  F(6, Zero(2)),  F(9, Zero(2)),   F(25, Blanks()),  // 9-12
    F(6, Zero(2)),  F(9, Zero(2)),  F(2, Blanks()),  F(10, Zero(2)),   // 13-16
    F(9, Zero(2)),  F(6, Zero(2)),  F(9, Zero(2)),   F(10, Zero(2)),   // 17-20
    F(9, Zero(2)),  F(9, Zero(2)),  F(10, Zero(2)),  F(8, Zero(2)),    // 21-24
    F(3, Text("  0")), F(8, Zero(2)), F(5, Zero(3)), F(10, Zero(2)),   // 25-28
    F(10, Zero(2)), F(4, Text("   0")), F(6, Zero(2)), F(9, Zero(2)),  // 29-32
    F(9, Zero(2)),  F(9, Zero(2)),  F(9, Zero(2)),   F(6, Zero(2)),    // 33-36
    F(9, Zero(2)),  F(6, Zero(2)),  F(6, Zero(1)),   F(9, Zero(2)),    // 37-40
    F(9, Zero(2)),  F(9, Zero(2)),  F(6, Zero(2)),   F(10, Blanks()),  // 41-44
    F(8, Zero(1)),  F(7, Zero(1)),  F(8, Zero(2)),   F(10, Zero(2)),   // 45-48
    F(10, Zero(2)), F(5, Zero(2)),  F(8, Zero(1)),   F(9, Zero(2)),    // 49-52
    F(6, Zero(2)),  F(3, Blanks()), F(8, Zero(1)),   F(16, Blanks()),  // 53-56
    F(20, Blanks()), F(25, Blanks()), F(25, Blanks()), F(2, Blanks()), // 57-60
    F(8, Zero(2)),  F(8, Zero(2)),  F(8, Zero(2)),   F(3, Blanks()),   // 61-64
    F(1, Text("N")), F(10, Zero(2)), F(10, Zero(2)), F(10, Zero(2)),   // 65-68
    F(6, Zero(2)),  F(6, NotSet()), F(6, NotSet()),  F(3, NotSet()),   // 69-72
    F(7, Zero(2)),  F(5, NotSet()), B(2, NotSet()),  F(5, Zero(2)),    // 73-76
    F(7, Zero(2)),  F(1, Text("N")), F(7, NotSet()), F(9, Zero(2)),    // 77-80
    F(6, NotSet()), F(187, NotSet()),                                  // 81-82
}};

// Field 14 blanks to 0, the current-format value onto which conversion on read maps N and Y. Field
// 15 has no blank value, and the record check blanks it when its length byte is wrong.
inline constexpr std::array<FieldDef, 15> kFwksheetFields{{
    F(25, Blanks()), F(4, Text("   0")), F(6, Zero(2)),   F(8, Zero(2)),    // 1-4
    F(4, Blanks()),  F(8, Blanks()),     F(25, Blanks()), F(6, Zero(2)),    // 5-8
    F(6, Zero(2)),   F(10, Blanks()),    F(2, Text(" 0")), F(6, Zero(1)),   // 9-12
    F(4, Blanks()),  F(1, Text("0")),    F(48, NotSet()),                   // 13-15
}};

// Fields 2, 13, 19, 20, 24 and 27 have no blank value. The record check gives 2 and 13 the text "
// 0" and derives 19 and 20 from them with IntOf.
inline constexpr std::array<FieldDef, 27> kFinvoiceFields{{
    F(20, Blanks()), F(2, NotSet()),  F(7, Blanks()),   F(8, Zero(2)),      // 1-4
    B(3, ZeroBytes()), F(8, Zero(2)), F(2, Text(" 0")), F(25, Blanks()),    // 5-8
    F(4, Zero(1)),   F(7, Blanks()),  F(1, Text("N")),  F(10, Blanks()),    // 9-12
    F(2, NotSet()),  F(8, Zero(2)),   F(3, Blanks()),   F(3, Blanks()),     // 13-16
    F(8, Zero(2)),   F(8, Zero(2)),   F(4, NotSet()),   F(4, NotSet()),     // 17-20
    F(7, Zero(2)),   F(6, Zero(2)),   F(7, Zero(2)),    F(7, NotSet()),     // 21-24
    F(5, Zero(2)),   F(5, Zero(2)),   F(47, NotSet()),                      // 25-27
}};

// Both the check and the conversion derive field 11 from field 4 with RealOf(4, 2). Field 4 has no
// blank value here, but the check puts a zero with one decimal in it.
inline constexpr std::array<FieldDef, 12> kFinvitemFields{{
    F(20, Blanks()), F(8, Zero(2)),    B(3, ZeroBytes()), F(6, NotSet()),   // 1-4
    F(8, Zero(3)),   F(2, Text(" 0")), F(1, Blanks()),    F(2, Text(" 0")), // 5-8
    F(8, Zero(2)),   F(1, Text("N")),  F(7, Zero(2)),     F(2, NotSet()),   // 9-12
}};

// FBALANCE and FOFS have identical widths and differ only in field 2's blank letter. The widths
// sum to 75, so each layout is 4 + 75 + 9 = 88 bytes.
inline constexpr std::array<FieldDef, 9> kFbalanceFields{{
    F(9, Zero(2)),   F(1, Text("B")), B(4, ZeroBytes()), F(25, Blanks()),   // 1-4
    F(6, Zero(1)),   F(8, Zero(2)),   F(2, Text(" 0")),  F(10, Blanks()),   // 5-8
    F(10, NotSet()),                                                        // 9
}};

// Kept in step with kFbalanceFields, because both tables share one list of fixes in the record
// check.
inline constexpr std::array<FieldDef, 9> kFofsFields{{
    F(9, Zero(2)),   F(1, Text("O")), B(4, ZeroBytes()), F(25, Blanks()),   // 1-4
    F(6, Zero(1)),   F(8, Zero(2)),   F(2, Text(" 0")),  F(10, Blanks()),   // 5-8
    F(10, NotSet()),                                                        // 9
}};

// Widths sum to 103, so the layout size is 4 + 103 + 8 = 115. Field 8 has neither a blank value
// nor a fix, so a blanked TDINFO record keeps whatever the buffer held there.
inline constexpr std::array<FieldDef, 8> kTdinfoFields{{
    F(7, Blanks()),  F(7, Blanks()),  F(3, Blanks()),    F(3, Blanks()),    // 1-4
    F(16, Blanks()), F(16, Blanks()), F(1, Text("N")),   F(50, NotSet()),   // 5-8
}};

// Every tournament layout gives 0 as last variable field. The order must follow kFtinfo through
// kTdinfo, because TournamentLayout indexes by number minus one.
inline constexpr RecordLayout kTournamentLayouts[kTournamentTableCount] = {
    {"FTINFO", kFtinfoFields, 0},     {"FWKSHEET", kFwksheetFields, 0},
    {"FINVOICE", kFinvoiceFields, 0}, {"FINVITEM", kFinvitemFields, 0},
    {"FBALANCE", kFbalanceFields, 0}, {"FOFS", kFofsFields, 0},
    {"TDINFO", kTdinfoFields, 0},
};

// Number of a named field, checked when the program is compiled: a name
// that is not in the table does not compile.
consteval int FieldNo(const RecordLayout& layout, std::string_view name) {
  // FieldNumber returns 0 both for an unknown name and for an empty one; 0 is free as a sentinel
  // because field numbers start at 1.
  const int number = layout.FieldNumber(name);
  // A throw reached during a consteval call is not a constant expression, so a misspelt name
  // becomes a compile error.
  if (number == 0) throw "no such field";
  return number;
}

}  // namespace db::dictionary
