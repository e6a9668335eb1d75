// The default values of every player table's buffer, and the bytes a blank
// record must leave alone.
#include <gtest/gtest.h>

#include "db/player/player_records.h"
#include "db_player/player_db_fixture.h"
#include "db_player/record_helpers.h"
#include "support/conversions.h"

namespace player_test {
namespace {

using BlankRecord = PlayerDbTest;

// Before each case every byte of the table's buffer is set to 'k', so a field the blank leaves
// alone reads back as filler: its length comes out as the character 'k' itself and its bytes as
// width copies of 'k'.
TEST_F(BlankRecord, EveryTableGetsItsDefaults) {
  struct Case {
    int table;
    std::string field;
    std::string value;  // "<kept>": the filler the buffer held
  };
  const std::string kept = "<kept>";
  // The length argument is needed because a literal of NUL bytes would otherwise be cut at its
  // first NUL and give an empty string.
  const std::string zero4("\0\0\0\0", 4), zero3("\0\0\0", 3);
  const Case cases[] = {
      {1, "LAST_NAME", std::string(16, ' ')},  {1, "START_DATE", support::TodayText()},
      {1, "M_T_D_PTS", zero4},                 {1, "ELIG_PTS", zero4},
      {1, "RAN_CHECK", kept},                  {1, "RECORD_NO", kept},
      {1, "SPARE", std::string(36, ' ')},      {11, "TOT_POINTS", zero4},
      {11, "RECORD_NO", kept},                 {11, "CITY", std::string(16, ' ')},
      {2, "GROUP", "   "},                     {2, "RECORD_NO", zero3},
      {3, "SANCTION_NO", std::string(10, ' ')}, {3, "SPARE", kept},
      {4, "EVENT_TYPE", "M"},                  {4, "HASH", zero3},
      {4, "MIN_MP", "   0"},                   {4, "RATING", " 0"},
      {4, "SENIORS", "N"},                     {4, "SESSIONS", "1"},
      {4, "STRATS", "1"},                      {4, "DBADDF", zero4},
      {4, "E_EXTRA", kept},                    {4, "SPARE", kept},
      {5, "CLUB_TYPE", "O"},                   {5, "CLUB_NO", "      "},
      {6, "CLUB_NO", kept},                    {6, "HASH", std::string("\x08\0\0", 3)},
      {6, "EVENT_DATE", "00000000"},           {6, "SECTION", " A"},
      {6, "TABLES", " 0.0"},                   {6, "S3_TABLES", " 0.0"},
      {6, "SPECIAL_GAME", "\x80"},             {6, "BOARDS", "  0"},
      {6, "GAME_RATE", "  0.00"},              {6, "TABLE_FEES", "   0.00"},
      {6, "FEE_CODE", "0"},                    {6, "SPARE", "N"},
      {6, "CLUB_SESS_NO", " 0"},               {6, "PAIR_TEAM", "P"},
      {7, "LINK_FILE", "C"},                   {7, "MPS", "  0.0 "},
      {7, "PERCENT", " 0.00"},                 {7, "DIRECTION", "1"},
      {7, "RANK_HIGH", "  0"},                 {7, "SPARE", kept},
      {8, "PERCENT", " 0.00"},                 {8, "HASH", zero3},
      {8, "CLUB_SESS_NO", " 0"},               {9, "GAME_TYPE", "O"},
      {9, "STRATIFIED", "N"},                  {9, "TIME", "    "},
      {10, "LINK_FILE", "T"},                  {10, "POS_LOW", "   0"},
      {10, "RIBBON_TYPE", " "},                {10, "SCORE", "     0.00"},
      {10, "PAIR_NO", "  1"},                  {10, "SPARE", kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << c.table << " " << c.field);
    // Refilled for every case, so a field counts as kept only if this blank skipped it, not
    // because an earlier case left it alone.
    db::TableBuffer(c.table).fill('k');
    db::BlankRecord(c.table);
    // The width comes from the table's layout, not from the expected value, so a default of the
    // wrong length fails the length check.
    const int width = db::PlayerLayout(c.table).Width(FieldNo(c.table, c.field));
    if (c.value == kept) {
      EXPECT_EQ(LengthOf(c.table, c.field), 'k');
      EXPECT_EQ(Get(c.table, c.field), std::string(width, 'k'));
    } else {
      EXPECT_EQ(LengthOf(c.table, c.field), width);
      EXPECT_EQ(Get(c.table, c.field), c.value);
    }
    // Checked after every case, since each case blanks a different table.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(db::TableBuffer(c.table)[i], 'k') << "the slot status is never touched";
  }
}

TEST_F(BlankRecord, ClubGameReserveHoldsTwentyBlanks) {
  db::BlankRecord(6);
  // Field 39 is addressed by number, and the blank gives it a length of 20 filled with spaces.
  EXPECT_EQ(db::TableRecord(6).Length(39), 20);
  EXPECT_EQ(db::TableRecord(6).Value(39), std::string(20, ' '));
}

TEST_F(BlankRecord, AttendanceLinksToTheTournamentDatabaseWhenItIsInUse) {
  // With this flag set, the LINK_FILE default of table 7 changes from "C", as checked above, to
  // "T".
  SetUseTournamentDb(true);
  db::BlankRecord(7);
  EXPECT_EQ(Get(7, "LINK_FILE"), "T");
}

}  // namespace
}  // namespace player_test
