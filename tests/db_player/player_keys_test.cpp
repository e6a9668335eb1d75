// Keys and link keys built from the player tables' buffers.
#include <gtest/gtest.h>

#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db_player/player_db_fixture.h"
#include "db_player/record_helpers.h"
#include "support/conversions.h"

namespace player_test {
namespace {

// The key is the last name upper-cased and padded to 16 bytes, then the first name upper-cased and
// padded to 8. For example, "smith"/"anna" gives "SMITH" plus 11 spaces, then "ANNA" plus 4.
// Tables 1 and 11 give the same key.
TEST(BuildKey, NameKeyIsTheUpperCasedLastNameAndEightCharactersOfTheFirst) {
  for (int table : {1, 11}) {
    SCOPED_TRACE(table);
    Put(table, "LAST_NAME", "smith");
    Put(table, "FIRST_NAME", "anna");
    const std::string key = db::BuildKey(table, 1);
    EXPECT_EQ(key, "SMITH           ANNA    ");
    EXPECT_EQ(key.size(), 24u);
  }
}

// These tests set the buffers without opening tables. Each case joins its fields in layout order
// with padding and upper-casing. For example, EVENT_DATE "03152024" enters table 6's key 1 as
// "20240315". The sanction number "ab12-x" pads to 10 bytes as "AB12-X    ", and the event code to
// 4 as "OP1 ".
TEST(BuildKey, KeysJoinTheirFieldsInOrder) {
  Put(1, "PLAYER_NO", "j123456");
  Put(1, "RECORD_NO", db::IntToKey(70000, 3));
  Put(4, "SANCTION_NO", "ab12-x");
  Put(4, "EVENT_CODE", "op1");
  Put(4, "EVENT_NAME", "open pairs");
  Put(4, "HASH", db::IntToKey(5, 3));
  Put(6, "CLUB_NO", "C00001");
  Put(6, "EVENT_DATE", "03152024");
  Put(6, "CLUB_SESS_NO", " 2");
  Put(6, "SESSION_NO", "1");
  Put(6, "SECTION", " A");
  Put(6, "EVENT_NCODE", "MP1");
  Put(7, "RECORD_NO", db::IntToKey(1, 3));
  Put(7, "HASH", db::IntToKey(9, 3));
  Put(7, "SESSION_NO", "2");
  Put(7, "SECTION", "B ");
  Put(8, "RECORD_NO", db::IntToKey(1, 3));
  Put(8, "CLUB_NO", "C00001");
  Put(8, "PERCENT_DATE", "12312023");
  Put(8, "CLUB_SESS_NO", "11");
  Put(8, "HASH", db::IntToKey(9, 3));
  Put(9, "CLUB_NO", "C00002");
  Put(9, "CLUB_SESS_NO", " 3");
  Put(9, "GAME_TYPE", "O");
  Put(2, "RECORD_NO", db::IntToKey(3, 3));
  Put(2, "GROUP", "AB");
  struct Case {
    int table, key;
    std::string expected;
  };
  const std::string player = db::IntToKey(1, 3), event = db::IntToKey(9, 3);
  const Case cases[] = {
      {1, 2, support::PlayerNumberKey("j123456")},
      {1, 3, db::IntToKey(70000, 3)},
      {2, 1, db::IntToKey(3, 3) + "AB "},
      {4, 1, "AB12-X    OP1 "},
      {4, 2, "OPEN PAIRS               "},
      {4, 3, db::IntToKey(5, 3)},
      {6, 1, "C00001" "20240315" " 2" "1" " A"},
      {6, 2, "MP1 1"},
      {7, 1, player + event + "2"},
      {7, 2, event + "2" + "B "},
      {7, 3, event + player + "2"},
      {8, 1, player + "20231231"},
      {8, 2, "C00001" "20231231" "11"},
      {8, 3, event},
      {9, 1, "C00002 3O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "table " << c.table << " key " << c.key);
    EXPECT_EQ(db::BuildKey(c.table, c.key), c.expected);
  }
}

// A field's length byte of 3 cuts the 6-byte club number to "C00", so the key is built from what
// the length byte counts, not the field's full width.
TEST(BuildKey, FieldContributesWhatItsLengthByteCounts) {
  Put(5, "CLUB_NO", "C00001");
  db::TableRecord(5).SetLength(FieldNo(5, "CLUB_NO"), 3);
  EXPECT_EQ(db::BuildKey(5, 1), "C00");
}

// A link key takes the parent buffer's fields that front the child's key, with the child's key
// file number. For example, ATTEND under TOURNEV uses key 3, starting with the event hash. Pairs
// with no link give "" and key file 0.
TEST(BuildLinkKey, TakesTheLinkFieldsFrontFromTheParent) {
  Put(1, "RECORD_NO", db::IntToKey(42, 3));
  Put(3, "SANCTION_NO", "ab12");
  Put(4, "HASH", db::IntToKey(7, 3));
  Put(5, "CLUB_NO", "c1");
  Put(6, "HASH", db::IntToKey(524288, 3));
  struct Case {
    int child, parent, key_file;
    std::string expected;
  };
  const Case cases[] = {
      {2, 1, 1, db::IntToKey(42, 3)},  {8, 1, 1, db::IntToKey(42, 3)},  {7, 1, 1, db::IntToKey(42, 3)},
      {10, 1, 1, db::IntToKey(42, 3)}, {4, 3, 1, "AB12      "},           {7, 4, 3, db::IntToKey(7, 3)},
      {10, 4, 3, db::IntToKey(7, 3)},  {6, 5, 1, "c1    "},               {9, 5, 1, "c1    "},
      {7, 6, 3, db::IntToKey(524288, 3)},
      {2, 3, 0, ""},                   {1, 7, 0, ""},                     {10, 6, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "child " << c.child << " parent " << c.parent);
    EXPECT_EQ(db::BuildLinkKey(c.child, c.parent), c.expected);
    EXPECT_EQ(db::LinkKeyNumber(c.child, c.parent), c.key_file);
  }
}

using AttendanceKeys = PlayerDbTest;

// Key 3 of ATTEND is event, then player, then session, 7 bytes in all. The four rows become
// records 1 to 4. Under event 9, player 2 sorts before player 5, so seeking with just the 3-byte
// event prefix lands on record 2. SeekKey also returns the found key in key.
TEST_F(AttendanceKeys, SeekWithAnEventHashFindsItsFirstAttendance) {
  ASSERT_TRUE(db::OpenPlayerTable(7));
  struct Row {
    int player, event;
  };
  for (Row row : {Row{5, 9}, Row{2, 9}, Row{1, 8}, Row{3, 10}}) {
    Put(7, "RECORD_NO", db::IntToKey(row.player, 3));
    Put(7, "HASH", db::IntToKey(row.event, 3));
    db::AddCurrentRecord(7);
  }
  EXPECT_EQ(db::BuildKey(7, 3).size(), 7u);
  std::string key = db::IntToKey(9, 3);
  int32_t record = 0;
  db::SeekKey(db::TableKeyFile(7, 3), key, record);
  ASSERT_TRUE(db::LastOk);
  EXPECT_EQ(record, 2) << "the event's attendance of player 2";
  EXPECT_TRUE(db::PrefixMatch(db::IntToKey(9, 3), key));
}

}  // namespace
}  // namespace player_test
