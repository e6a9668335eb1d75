// Reading the current record: older, shorter formats brought to the current
// layout, the record check's conversions, and a failed search leaving the
// buffer alone.
#include <gtest/gtest.h>

#include "db/engine/key_text.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db_player/player_db_fixture.h"
#include "db_player/record_helpers.h"

namespace player_test {
namespace {

// Each test stores the buffer as a record, overwrites the buffer, and reads the record back, so
// every value checked after the read comes from the file and its conversion.
class ReadCurrentRecord : public PlayerDbTest {
 protected:
  // Opens the table on a hand-made data file of an older size (repair mode
  // creates its key files) and stores the buffer as one record.
  void OpenWithSize(int table, const std::string& file, int size) {
    MakeDataFile(Work(file), size);
    // Repair mode is left on here; it creates the missing key files and accepts the older size.
    // The fixture's destructor resets engine state afterwards.
    db::RepairMode = true;
    ASSERT_TRUE(db::OpenPlayerTable(table));
    ASSERT_EQ(db::TableRecordSize(table), size);
  }
  void StoreAndReadBack(int table, char filler) {
    db::AddCurrentRecord(table);
    // Filling the buffer with filler bytes makes any field the read fails to restore or default
    // show up as filler.
    db::TableBuffer(table).fill(static_cast<uint8_t>(filler));
    // ReadCurrentRecord reads only while LastOk is true. FailedSearchLeavesTheBufferAlone shows
    // that false leaves the buffer unread.
    db::LastOk = true;
    db::ReadCurrentRecord(table);
    EXPECT_TRUE(db::HasCurrent(table));
  }
};

// A 38-byte ATTEND record keeps its stored fields. STRATUM and DIRECTION, which it lacks, read
// "1", the counts read "  0" and SPARE reads five blanks.
TEST_F(ReadCurrentRecord, AttendanceOfSize38GetsTheDefaultsOfTheMissingFields) {
  OpenWithSize(7, "ATTEND.DAT", 38);
  Put(7, "SESSION_NO", "3");
  Put(7, "RECORD_NO", db::IntToKey(12, 3));
  StoreAndReadBack(7, 'x');
  EXPECT_EQ(Get(7, "SESSION_NO"), "3");
  EXPECT_EQ(Get(7, "RECORD_NO"), db::IntToKey(12, 3));
  for (const char* one : {"STRATUM", "DIRECTION"}) EXPECT_EQ(Get(7, one), "1") << one;
  for (const char* zero : {"PAIR_NO", "RANK_LOW", "RANK_HIGH", "BOARDS"}) EXPECT_EQ(Get(7, zero), "  0") << zero;
  EXPECT_EQ(Get(7, "SPARE"), "     ");
}

TEST_F(ReadCurrentRecord, AttendanceOfSize40KeepsItsStratum) {
  OpenWithSize(7, "ATTEND.DAT", 40);
  Put(7, "STRATUM", "3");
  StoreAndReadBack(7, 'x');
  EXPECT_EQ(Get(7, "STRATUM"), "3");
  EXPECT_EQ(Get(7, "DIRECTION"), "1");
  EXPECT_EQ(Get(7, "BOARDS"), "  0");
}

// At the current size only SPARE is mended: a length byte of 2 comes back as five blanks, and the
// stored DIRECTION and BOARDS are kept.
TEST_F(ReadCurrentRecord, CurrentAttendanceOnlyMendsItsSpare) {
  ASSERT_TRUE(db::OpenPlayerTable(7));
  Put(7, "DIRECTION", "2");
  Put(7, "BOARDS", " 24");
  db::TableRecord(7).SetLength(FieldNo(7, "SPARE"), 2);
  StoreAndReadBack(7, 'x');
  EXPECT_EQ(Get(7, "DIRECTION"), "2");
  EXPECT_EQ(Get(7, "BOARDS"), " 24");
  EXPECT_EQ(Get(7, "SPARE"), "     ");
}

TEST_F(ReadCurrentRecord, RankingOfSize50GetsDirectionAndPairNumber) {
  OpenWithSize(10, "OARANK.DAT", 50);
  Put(10, "STRATUM", "2");
  StoreAndReadBack(10, 'x');
  EXPECT_EQ(Get(10, "STRATUM"), "2");
  EXPECT_EQ(Get(10, "DIRECTION"), "1");
  EXPECT_EQ(Get(10, "PAIR_NO"), "  0");
  EXPECT_EQ(Get(10, "SPARE"), "     ");
}

// PLAYERN records pass through the record check: SPARE's length 3 is mended to 36 blanks, and
// COUNTRY "NL" reads back as "NN".
TEST_F(ReadCurrentRecord, PlayerRecordsGoThroughTheRecordCheck) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  Put(1, "COUNTRY", "NL");
  db::TableRecord(1).SetLength(FieldNo(1, "SPARE"), 3);
  StoreAndReadBack(1, 'x');
  EXPECT_EQ(LengthOf(1, "SPARE"), 36);
  EXPECT_EQ(Get(1, "SPARE"), std::string(36, ' '));
  EXPECT_EQ(Get(1, "COUNTRY"), "NN");
}

// A one-byte E_EXTRA holding 05 is widened to three bytes, 00 00 05.
TEST_F(ReadCurrentRecord, TournamentEventExtraOfOneByteBecomesThree) {
  ASSERT_TRUE(db::OpenPlayerTable(4));
  db::RecordView event = db::TableRecord(4);
  event.Set(FieldNo(4, "E_EXTRA"), std::string("\x05", 1));
  event.SetLength(FieldNo(4, "E_EXTRA"), 1);
  StoreAndReadBack(4, 'x');
  EXPECT_EQ(Get(4, "E_EXTRA"), std::string("\x00\x00\x05", 3));
}

TEST_F(ReadCurrentRecord, FailedSearchLeavesTheBufferAlone) {
  ASSERT_TRUE(db::OpenPlayerTable(9));
  db::AddCurrentRecord(9);
  Put(9, "CLUB_NO", "KEPT");
  db::LastOk = false;
  db::ReadCurrentRecord(9);
  EXPECT_FALSE(db::HasCurrent(9));
  EXPECT_EQ(Get(9, "CLUB_NO"), "KEPT  ");
}

// Only the 20-byte slot is read back: the byte at 17 inside the slot keeps 'q', and the byte at 20
// keeps the filler.
TEST_F(ReadCurrentRecord, PlayerGroupSlotsOfTwentyBytesFitTheBuffer) {
  ASSERT_TRUE(db::OpenPlayerTable(2));
  Put(2, "GROUP", "AB");
  db::TableBuffer(2)[17] = 'q';  // past the layout, inside the slot
  StoreAndReadBack(2, 'x');
  EXPECT_EQ(Get(2, "GROUP"), "AB ");
  EXPECT_EQ(db::TableBuffer(2)[17], 'q');
  EXPECT_EQ(db::TableBuffer(2)[20], 'x') << "nothing past the slot is written";
}

}  // namespace
}  // namespace player_test
