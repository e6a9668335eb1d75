// Deleting the current record with its keys and, through the link keys, its
// records in the open child tables; the key files afterwards are checked by
// the independent key-file reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "common/key_file_reader.h"
#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db_player/player_db_fixture.h"
#include "db_player/record_helpers.h"

namespace player_test {
namespace {

using testing_support::KeyEntry;
using testing_support::KeyFileReport;

class DeleteCascade : public PlayerDbTest {
 protected:
  int32_t AddPlayer(int number, const std::string& last_name) {
    db::BlankRecord(1);
    Put(1, "LAST_NAME", last_name);
    Put(1, "FIRST_NAME", "ann");
    Put(1, "PLAYER_NO", "J12345" + std::to_string(number % 10));
    Put(1, "RECORD_NO", db::IntToKey(number, 3));
    db::AddCurrentRecord(1);
    return db::CurrentRecordNo(1);
  }
  int32_t AddAttendance(int player, int event, const std::string& session = "1") {
    db::BlankRecord(7);
    Put(7, "RECORD_NO", db::IntToKey(player, 3));
    Put(7, "HASH", db::IntToKey(event, 3));
    Put(7, "SESSION_NO", session);
    db::AddCurrentRecord(7);
    return db::CurrentRecordNo(7);
  }
  int32_t AddClub(const std::string& club) {
    db::BlankRecord(5);
    Put(5, "CLUB_NO", club);
    db::AddCurrentRecord(5);
    return db::CurrentRecordNo(5);
  }
  int32_t AddGame(const std::string& club, int hash) {
    db::BlankRecord(6);
    Put(6, "CLUB_NO", club);
    Put(6, "HASH", db::IntToKey(hash, 3));
    Put(6, "CLUB_SESS_NO", std::to_string(10 + hash % 90));  // key 1 is unique
    db::AddCurrentRecord(6);
    return db::CurrentRecordNo(6);
  }
  int32_t AddSanction(const std::string& club) {
    db::BlankRecord(9);
    Put(9, "CLUB_NO", club);
    db::AddCurrentRecord(9);
    return db::CurrentRecordNo(9);
  }
  void DeleteRecordOf(int table, int32_t record) {
    db::CurrentRecordNo(table) = record;
    db::LastOk = true;
    db::DeleteCurrentRecord(table);
  }

  // Every key file of the (closed) table: sound, and naming these records.
  void ExpectKeysOnlyFor(int table, const std::vector<int32_t>& records) {
    const db::PlayerTableDef& def = db::PlayerTable(table);
    for (int k = 1; k <= def.key_count; ++k) {
      const db::KeyDef& key = def.keys[k - 1];
      SCOPED_TRACE(std::string(key.file));
      const KeyFileReport report =
          testing_support::ReadKeyFile(HostWork(std::string(key.file)), key.length, key.duplicates);
      EXPECT_TRUE(report.sound()) << report.Describe();
      std::vector<int32_t> found;
      for (const KeyEntry& entry : report.entries) found.push_back(entry.record);
      std::sort(found.begin(), found.end());
      EXPECT_EQ(found, records);
    }
  }
  int32_t FreeCount(int table) const {
    return db::PeekHeaderInt(Work(std::string(db::PlayerTable(table).data_file)), 4);
  }
};

TEST_F(DeleteCascade, PlayerGoesWithItsAttendanceAndAllTheirKeys) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  const int32_t anna = AddPlayer(1, "smith");
  const int32_t bert = AddPlayer(2, "jones");
  AddAttendance(1, 10);
  const int32_t berts = AddAttendance(2, 10);
  AddAttendance(1, 11, "2");

  DeleteRecordOf(1, anna);
  db::CloseAllPlayerTables();

  ExpectKeysOnlyFor(1, {bert});
  ExpectKeysOnlyFor(7, {berts});
  EXPECT_EQ(FreeCount(1), 1);
  EXPECT_EQ(FreeCount(7), 2);
  EXPECT_EQ(db::PeekHeaderInt(Work("ATTEND.DAT"), 20), 1);
}

TEST_F(DeleteCascade, ClubGoesWithItsGamesTheirAttendanceAndItsSanctions) {
  for (int t : {5, 6, 7, 9}) ASSERT_TRUE(db::OpenPlayerTable(t));
  const int32_t club1 = AddClub("C00001");
  const int32_t club2 = AddClub("C00002");
  AddGame("C00001", 524288);
  AddGame("C00001", 524289);
  const int32_t other_game = AddGame("C00002", 524290);
  AddAttendance(1, 524288);
  AddAttendance(2, 524288);
  AddAttendance(1, 524289);
  const int32_t other_attendance = AddAttendance(1, 524290);
  AddSanction("C00001");
  const int32_t other_sanction = AddSanction("C00002");

  DeleteRecordOf(5, club1);
  db::CloseAllPlayerTables();

  ExpectKeysOnlyFor(5, {club2});
  ExpectKeysOnlyFor(6, {other_game});
  ExpectKeysOnlyFor(7, {other_attendance});
  ExpectKeysOnlyFor(9, {other_sanction});
  EXPECT_EQ(FreeCount(6), 2);
  EXPECT_EQ(FreeCount(7), 3);
}

TEST_F(DeleteCascade, ChildTablesThatAreNotOpenAreLeftAlone) {
  ASSERT_TRUE(db::OpenPlayerTable(7));
  const int32_t attendance = AddAttendance(1, 10);
  db::ClosePlayerTable(7);
  ASSERT_TRUE(db::OpenPlayerTable(1));
  const int32_t anna = AddPlayer(1, "smith");
  DeleteRecordOf(1, anna);
  db::CloseAllPlayerTables();
  ExpectKeysOnlyFor(1, {});
  ExpectKeysOnlyFor(7, {attendance});
}

TEST_F(DeleteCascade, EmptyLinkKeyDeletesNoChildren) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  AddAttendance(1, 10);
  AddAttendance(2, 10);
  const int32_t anna = AddPlayer(1, "smith");
  // A buffer the read left alone (the caller's search failed) whose
  // RECORD_NO is damaged: its link key is empty and would match every entry.
  db::TableRecord(1).SetLength(FieldNo(1, "RECORD_NO"), 0);
  db::CurrentRecordNo(1) = anna;
  db::LastOk = false;
  db::DeleteCurrentRecord(1);
  EXPECT_FALSE(db::HasCurrent(1));
  db::CloseAllPlayerTables();
  EXPECT_EQ(db::PeekHeaderInt(Work("ATTEND.DAT"), 20), 2);
  EXPECT_EQ(FreeCount(7), 0);
}

TEST_F(DeleteCascade, ChildWhoseStoredKeyNoLongerMatchesItsRecordIsDeletedOnce) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  const int32_t stale = AddAttendance(1, 10);
  // The record now names player 2, while its key 1 entry still names player 1.
  Put(7, "RECORD_NO", db::IntToKey(2, 3));
  db::WriteRecord(db::TableDataFile(7), stale, db::TableBuffer(7).data());
  const int32_t anna = AddPlayer(1, "smith");

  DeleteRecordOf(1, anna);
  db::CloseAllPlayerTables();

  EXPECT_EQ(FreeCount(7), 1);
  const db::KeyDef& key = db::PlayerTable(7).keys[0];
  const KeyFileReport report = testing_support::ReadKeyFile(HostWork("ATTEND.K1"), key.length, key.duplicates);
  EXPECT_TRUE(report.sound()) << report.Describe();
  EXPECT_TRUE(report.entries.empty());
}

TEST_F(DeleteCascade, RecordNumberOutsideTheFileDeletesNothing) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  const int32_t anna = AddPlayer(1, "smith");
  for (int32_t record : {0, anna + 1, -1}) {
    SCOPED_TRACE(record);
    DeleteRecordOf(1, record);
  }
  db::CloseAllPlayerTables();
  EXPECT_EQ(FreeCount(1), 0);
  ExpectKeysOnlyFor(1, {anna});
}

TEST_F(DeleteCascade, SlotAlreadyOnTheFreeChainIsNotFreedAgain) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  const int32_t anna = AddPlayer(1, "smith");
  const int32_t bert = AddPlayer(2, "jones");
  DeleteRecordOf(1, anna);
  // A key left behind pointing at the deleted record.
  std::string stale = db::IntToKey(1, 3);
  db::InsertKey(db::TableKeyFile(1, 3), anna, stale);
  DeleteRecordOf(1, anna);
  db::CloseAllPlayerTables();
  EXPECT_EQ(FreeCount(1), 1);
  EXPECT_EQ(db::PeekHeaderInt(Work("PLAYERN.DAT"), 20), 1);
  ExpectKeysOnlyFor(1, {bert});
}

// After a failed search the current record was not read: a delete then
// frees nothing (here the slot was freed by the delete before, and a second
// free would loop the chain and count it twice).
TEST_F(DeleteCascade, DeleteAfterAFailedSearchFreesNothing) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  const int32_t anna = AddPlayer(1, "smith");
  const int32_t bert = AddPlayer(2, "jones");
  DeleteRecordOf(1, anna);
  std::string absent = "ZZZ";
  int32_t found = 0;
  db::FindKey(db::TableKeyFile(1, 3), absent, found);
  ASSERT_FALSE(db::LastOk);
  db::CurrentRecordNo(1) = anna;
  db::DeleteCurrentRecord(1);
  EXPECT_EQ(AddPlayer(3, "brown"), anna) << "the freed slot is reused once";
  EXPECT_EQ(AddPlayer(4, "green"), bert + 1);
  db::CloseAllPlayerTables();
  EXPECT_EQ(FreeCount(1), 0);
  EXPECT_EQ(db::PeekHeaderInt(Work("PLAYERN.DAT"), 20), 3);
}

// An engine error met inside a child's delete, with a reporter that
// returns (as the tools and the fuzzers have it): the walk over the
// children ends instead of seeking the same child for ever.
TEST_F(DeleteCascade, AnErrorInsideAChildsDeleteEndsTheWalk) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  const int32_t anna = AddPlayer(1, "smith");
  AddAttendance(1, 10);
  AddAttendance(1, 11, "2");
  db::CloseAllPlayerTables();
  std::string keys = testing_support::TempDrives::ReadFile(HostWork("ATTEND.K2"));
  testing_support::PutInt32At(keys, 8, 99);  // a root page past the file's end
  testing_support::TempDrives::WriteFile(HostWork("ATTEND.K2"), keys);
  ASSERT_TRUE(db::OpenPlayerTable(1));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  EXPECT_EXIT(
      {
        alarm(5);  // a walk that never ends is killed
        db::SetErrorReporter([](int32_t, const std::string&) {});
        DeleteRecordOf(1, anna);
        _exit(db::FatalError == db::kBadIndexFile ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace player_test
