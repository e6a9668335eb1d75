// The repair run on real files: a club database rebuilt and compacted,
// tables with only a header, older PLAYERN files with and without room on
// the drive, records dropped for colliding keys (with the notice) and for
// failing the check (silently), the folder argument, format levels, and the
// interactive run's list and confirmation.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <filesystem>
#include <string>

#include "db/engine/engine_state.h"
#include "db/engine/record_file.h"
#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db/player/player_tables.h"
#include "db/repair/repair_database.h"
#include "db/records/record_dictionary.h"
#include "db/tournament/tournament_db.h"
#include "dialogs/VListBox.h"
#include "dialogs/vlist_box_form.h"
#include "db_repair/repair_fixture.h"
#include "ui/headless/headless.h"

namespace repair_test {
namespace {

namespace d = db::dictionary;

constexpr const char* kCompleted = "Data Base reindex (repair) completed.";

const int kClubTables[] = {d::kPlayern, d::kPlayergr, d::kClubdef, d::kClubgame, d::kAttend, d::kPercent, d::kClubsanc};

// Frees the slot by hand, as a delete of another program would: the slot
// heads the free chain.
void FreeSlot(DataFileBytes& data, int32_t slot) {
  data.SetInt32(size_t(slot) * size_t(data.record_size()), data.free_head());
  data.SetInt32(0, slot);
  data.SetInt32(4, data.free_count() + 1);
}

// Every table of the club set in the folder: sound, holding its kept
// records in as many slots after the header, with no free slot.
void ExpectClubTablesCompacted(const std::string& host_folder, const db::SampleCounts& kept) {
  for (int t : kClubTables) {
    SCOPED_TRACE(t);
    ExpectPlayerTableSound(host_folder, t);
    const DataFileBytes data(host_folder + std::string(db::PlayerTable(t).data_file));
    EXPECT_EQ(data.slot_count(), kept[t] + 1) << "compacted";
    EXPECT_EQ(data.free_head(), -1);
  }
}

TEST_F(RepairTest, ClubDatabaseIsRebuiltCompactedAndItsClubListWritten) {
  const db::SampleCounts counts = Generate(30);
  DataFileBytes attend(HostWork("ATTEND.DAT"));
  FreeSlot(attend, 4);
  FreeSlot(attend, 9);
  attend.Save();
  Write(HostWork("DBBAD"), "C:\\TALLYMAT\\DBASE\\DBBAD\r\n");

  db::RepairDatabase(false, "");

  EXPECT_TRUE(Boxes().empty());
  db::SampleCounts kept = counts;
  kept[d::kAttend] -= 2;
  ExpectClubTablesCompacted(HostWork(""), kept);
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("DBBAD")));
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("PLAYERN.TMP")));
  const std::string club_list = Read(HostWork("CLUB3.DAT"));
  EXPECT_FALSE(club_list.empty());
  EXPECT_FALSE(db::RepairMode || db::TournamentRepairMode || db::AdoptComputedSize || db::PlayerDbFolderFixed);
}

// Tables of several 64 KB blocks, read and written a block at a time: every
// record of the older formats comes through, converted, in slot order.
TEST_F(RepairTest, TablesOfSeveralBlocksAreConvertedWhole) {
  const db::SampleCounts counts = Generate(500, true);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));
  ASSERT_GT(old.bytes().size(), 64u * 1024) << "PLAYERN must span blocks even before it is converted";

  db::RepairDatabase(false, "");

  EXPECT_TRUE(Boxes().empty());
  ExpectClubTablesCompacted(HostWork(""), counts);
  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  ASSERT_EQ(now.record_size(), 330);
  for (int32_t s : {1, 198, 199, 397, 500})
    EXPECT_EQ(now.Field(d::kPlayern, s, "LAST_NAME"), old.Field(d::kPlayern, s, "LAST_NAME")) << "record " << s;
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("PLAYERN.TMP")));
}

TEST_F(RepairTest, RebuiltFileKeepsItsStampAndTheHighestNumber) {
  Generate(12);
  const DataFileBytes before(HostWork("PLAYERN.DAT"));
  DataFileBytes games(HostWork("CLUBGAME.DAT"));
  const int32_t highest_game = games.header_long();
  games.SetInt32(8, 0);  // a lost highest number
  games.Save();

  db::RepairDatabase(false, "");

  const DataFileBytes players(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(players.stamp(), before.stamp());
  EXPECT_EQ(players.header_long(), before.header_long());
  EXPECT_GT(players.header_long(), 0);
  // Club games number from 08 00 00; the header keeps the number above it.
  EXPECT_EQ(DataFileBytes(HostWork("CLUBGAME.DAT")).header_long(), highest_game);
}

TEST_F(RepairTest, TableWithOnlyItsHeaderBecomesAnEmptyFileOfTheCurrentSize) {
  Generate(5);
  for (const char* name : {"CLUBGAME.DAT", "PERCENT.DAT"}) {
    DataFileBytes data(HostWork(name));
    std::string header = data.bytes().substr(0, size_t(data.record_size()));
    Write(HostWork(name), header);
  }
  DataFileBytes games(HostWork("CLUBGAME.DAT"));
  games.SetInt32(8, 777);
  games.Save();

  db::RepairDatabase(false, "");

  for (const char* name : {"CLUBGAME.DAT", "PERCENT.DAT"}) {
    SCOPED_TRACE(name);
    const DataFileBytes data(HostWork(name));
    EXPECT_EQ(data.slot_count(), 1);
    EXPECT_EQ(data.header_long(), 0);
  }
  ExpectPlayerTableSound(HostWork(""), d::kClubgame);
}

TEST_F(RepairTest, OlderPlayernIsConvertedWhenTheDriveHasRoom) {
  Generate(10, true);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));
  ASSERT_EQ(old.record_size(), 192);
  const std::vector<int32_t> live = old.LiveSlots();
  const std::string street = old.Field(d::kPlayern, live[0], "STREET2");
  const std::string name = old.Field(d::kPlayern, live[0], "LAST_NAME");

  db::RepairDatabase(false, "");

  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.record_size(), 330);
  EXPECT_EQ(now.LiveSlots().size(), live.size());
  EXPECT_EQ(now.Field(d::kPlayern, 1, "LAST_NAME"), name);
  EXPECT_EQ(now.Field(d::kPlayern, 1, "STREET1"), street + std::string(30 - street.size(), ' '));
  EXPECT_EQ(now.Field(d::kPlayern, 1, "STREET2"), std::string(26, ' '));
  EXPECT_EQ(now.Field(d::kPlayern, 1, "EMAIL"), std::string(40, ' '));
  EXPECT_EQ(now.Field(d::kPlayern, 1, "PAID_THRU"), std::string(6, ' '));
  EXPECT_EQ(now.Field(d::kPlayern, 1, "ELIG_PTS"), std::string(4, '\0'));
  for (int t : kClubTables) ExpectPlayerTableSound(HostWork(""), t);
  EXPECT_EQ(DataFileBytes(HostWork("ATTEND.DAT")).record_size(), 64);
}

// Format levels: the rebuilt PLAYERN takes the level's size, but never cuts
// a larger record; a record stored shorter than 330 keeps its street where
// the older format has it.
TEST_F(RepairTest, FormatLevelSetsTheRebuiltSizeWithoutCuttingLargerRecords) {
  struct Case {
    int level;
    bool older;
    int size_after;
    bool street_moved;
  };
  const Case cases[] = {{0, true, 330, true}, {1, true, 214, false}, {2, true, 192, false}, {2, false, 330, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.older ? " older file" : " current file"));
    Generate(6, c.older);
    SetFormatLevel(c.level);
    const DataFileBytes old(HostWork("PLAYERN.DAT"));
    const std::string street = old.Field(d::kPlayern, 1, "STREET2");

    db::RepairDatabase(false, "");

    const DataFileBytes now(HostWork("PLAYERN.DAT"));
    EXPECT_EQ(now.record_size(), c.size_after);
    EXPECT_EQ(now.LiveSlots().size(), old.LiveSlots().size());
    EXPECT_EQ(now.Field(d::kPlayern, 1, "STREET2"), c.street_moved ? std::string(26, ' ') : street);
    if (!c.older) {
      EXPECT_EQ(now.bytes().substr(330, 330), old.bytes().substr(330, 330)) << "record kept whole";
    }
    ExpectPlayerTableSound(HostWork(""), d::kPlayern);
    SetFormatLevel(0);
  }
}

TEST_F(RepairTest, TemporaryFileThatCannotBeMadeLeavesTheTableRebuiltInPlace) {
  Generate(8, true);
  std::filesystem::create_directories(HostWork("PLAYERN.TMP"));  // in the way of the file
  const DataFileBytes old(HostWork("PLAYERN.DAT"));

  db::RepairDatabase(false, "");

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "Cannot create temporary file PLAYERN.TMP\rData base will not be compacted");
  EXPECT_EQ(DataFileBytes(HostWork("PLAYERN.DAT")).bytes(), old.bytes());
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
  EXPECT_EQ(DataFileBytes(HostWork("ATTEND.DAT")).record_size(), 64) << "the other tables are converted";
}

// Rebuilt in place (its temporary file cannot be made), a table whose
// chain head is below -1, or whose count does not match its empty chain,
// comes out with a chain that ends in -1 and a count that matches it; the
// slot of a record the check drops heads it.
TEST_F(RepairTest, InPlaceAChainHeadBelowMinusOneOrAWrongCountIsMended) {
  struct Case {
    const char* what;
    int32_t head, count;
    bool drop_record_3;
    int32_t head_after, count_after;
  } cases[] = {{"head below -1", -5, 1, true, 3, 1},
               {"count of an empty chain", -1, 5, false, -1, 0},
               {"head below -1, nothing dropped", -7, 0, false, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(HostWork(""));
    std::filesystem::create_directories(HostWork("CLUBSANC.TMP"));  // in the way of the file
    Generate(12);
    DataFileBytes sanctions(HostWork("CLUBSANC.DAT"));
    sanctions.SetInt32(0, c.head);
    sanctions.SetInt32(4, c.count);
    if (c.drop_record_3) sanctions.SetLengthByte(d::kClubsanc, 3, "DIRECTOR", 3);
    sanctions.Save();

    db::RepairDatabase(false, "");

    const DataFileBytes now(HostWork("CLUBSANC.DAT"));
    EXPECT_EQ(now.slot_count(), sanctions.slot_count()) << "in place";
    EXPECT_EQ(now.free_head(), c.head_after);
    EXPECT_EQ(now.free_count(), c.count_after);
    if (c.head_after > 0) {
      EXPECT_EQ(testing_support::Int32At(now.bytes(), size_t(c.head_after) * size_t(now.record_size())), -1);
    }
    ExpectPlayerTableSound(HostWork(""), d::kClubsanc);
    // The next record goes into the freed slot, or after the last.
    db::RecordFile file;
    db::OpenRecordFile(file, "C:\\TALLYMAT\\DBASE\\CLUBSANC.DAT", now.record_size());
    const std::vector<uint8_t> record(size_t(now.record_size()), 0);
    EXPECT_EQ(db::AddRecord(file, record.data()), c.head_after > 0 ? c.head_after : now.slot_count());
    db::CloseRecordFile(file);
  }
}

// Free counts far below zero make huge used-record counts: the run's count
// of the records it expects (its progress total) must not overflow, and the
// repair mends the counts.
TEST_F(RepairTest, DamagedFreeCountsDoNotOverflowTheRunsCount) {
  Generate(12);
  for (const char* name : {"PLAYERGR.DAT", "PERCENT.DAT", "CLUBSANC.DAT"}) {
    DataFileBytes data(HostWork(name));
    data.SetInt32(4, -1000000000);
    data.Save();
  }

  db::RepairDatabase(false, "");

  for (const char* name : {"PLAYERGR.DAT", "PERCENT.DAT", "CLUBSANC.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(DataFileBytes(HostWork(name)).free_count(), 0);
  }
  for (int t : kClubTables) ExpectPlayerTableSound(HostWork(""), t);
}

TEST_F(RepairTest, RecordFailingTheCheckIsDroppedWithoutNotice) {
  Generate(8);
  DataFileBytes players(HostWork("PLAYERN.DAT"));
  players.SetLengthByte(d::kPlayern, 3, "LAST_NAME", 3);
  players.Save();

  db::RepairDatabase(false, "");

  EXPECT_TRUE(Boxes().empty());
  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.LiveSlots().size(), 7u);
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
}

TEST_F(RepairTest, FolderArgumentRepairsThatFolderAndKeepsItsClubListThere) {
  std::filesystem::create_directories(HostC("OTHER"));
  Generate(8, false, "C:\\OTHER");
  db::ClubList = {};

  db::RepairDatabase(false, "C:\\OTHER");

  for (int t : kClubTables) ExpectPlayerTableSound(HostC("OTHER/"), t);
  EXPECT_TRUE(testing_support::TempDrives::Exists(HostC("OTHER/CLUB3.DAT")));
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("CLUB3.DAT")));
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("PLAYERN.DAT")));
  EXPECT_TRUE(db::ClubListFolder.empty());
  EXPECT_FALSE(db::PlayerDbFolderFixed);
}

TEST_F(RepairTest, CategoryLettersAndGroupsAreGatheredFromTheRecords) {
  Generate(25);
  Write(HostWork("CLUB3.DAT"), "XYZ\r\nQ\r\nOLD\r\n");

  db::RepairDatabase(false, "");

  EXPECT_EQ(db::ClubList.CategoryLettersA.find('X'), std::string::npos);
  EXPECT_FALSE(db::ClubList.CategoryLettersA.empty());
  EXPECT_EQ(db::FindGroup("OLD"), 0);
  EXPECT_FALSE(db::ClubList.GroupList.empty());
  const std::string file = Read(HostWork("CLUB3.DAT"));
  EXPECT_EQ(file.substr(0, db::ClubList.CategoryLettersA.size()), db::ClubList.CategoryLettersA);
}

// ---- interactive -----------------------------------------------------------

void ChooseSecond(ui::Form& form) {
  auto& list = static_cast<dialogs::TVListBoxForm&>(form);
  list.VListBox.KeyDown({ui::kKeyDown, false});
  list.KeyDown(ui::Key::kEnter);
}

std::string FolderBytes(const std::string& host) {
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(host))
    all += entry.path().filename().string() + "=" + testing_support::TempDrives::ReadFile(entry.path().string()) + ";";
  return all;
}

TEST_F(RepairTest, InteractiveListCancelledChangesNothing) {
  SetUseTournamentDb(true);
  Generate(6);
  const std::string before = FolderBytes(HostWork(""));
  ThenKey(ui::Key::kEscape);

  db::RepairDatabase(true, "");

  ASSERT_EQ(seen().size(), 1u);
  EXPECT_EQ(seen()[0].caption, "Select Data Base to repair (reindex) ");
  EXPECT_EQ(FolderBytes(HostWork("")), before);
  EXPECT_FALSE(db::RepairMode);
}

TEST_F(RepairTest, InteractiveLookupChoiceRepairsTheLookupDatabaseAndSaysSo) {
  SetUseTournamentDb(true);
  Generate(6, false, "C:\\TALLYMAT\\PLAYER");
  const std::string groups = Read(HostLookup("PLAYERGR.K1"));
  Then(ChooseSecond);

  db::RepairDatabase(true, "");

  ASSERT_EQ(seen().size(), 3u);
  EXPECT_EQ(seen()[1].message, "Confirm repair damaged Data Base (Reindex)");
  EXPECT_EQ(seen()[2].message, kCompleted);
  ExpectPlayerTableSound(HostLookup(""), d::kPlayern);
  ExpectPlayerTableSound(HostLookup(""), d::kPlchange);
  EXPECT_EQ(Read(HostLookup("PLAYERGR.K1")), groups) << "only PLAYERN and PLCHANGE";
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("PLAYERN.DAT")));
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostLookup("CLUB3.DAT"))) << "nothing saved in lookup mode";
  EXPECT_FALSE(db::LookupMode) << "lookup mode as before the run";
}

TEST_F(RepairTest, InteractiveConfirmationAnsweredNoStopsWithNothingChanged) {
  Generate(4);
  const std::string before = FolderBytes(HostWork(""));
  EXPECT_EXIT(
      {
        ThenKey(ui::Key::kEscape);
        db::RepairDatabase(true, "");
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(FolderBytes(HostWork("")), before);
}

TEST_F(RepairTest, NonInteractiveRunShowsNoListNoQuestionAndNoCompletion) {
  SetUseTournamentDb(true);
  Generate(6);
  db::RepairDatabase(false, "");
  EXPECT_TRUE(seen().empty());
  ExpectPlayerTableSound(HostWork(""), d::kTournev);
}

// ---- colliding keys, with and without room --------------------------------

// A small tmpfs as drive C:, filled until the drive has only a
// little room left, so that tables are rebuilt in place.
class NoRoomTest : public RepairTest {
 protected:
  bool MountSmallDrive() {
    mounted_ = mount("tmpfs", HostC("").c_str(), "tmpfs", 0, "size=1m") == 0;
    if (mounted_) {
      std::filesystem::create_directories(HostWork(""));
      std::filesystem::create_directories(HostLookup(""));
    }
    return mounted_;
  }
  void LeaveLittleRoom(uint64_t room) {
    struct statvfs vfs;
    ASSERT_EQ(statvfs(HostWork("").c_str(), &vfs), 0);
    const uint64_t free = uint64_t(vfs.f_bavail) * vfs.f_frsize;
    ASSERT_GT(free, room);
    Write(HostWork("FILLER"), std::string(free - room, 'x'));
  }
  ~NoRoomTest() override {
    if (mounted_) umount(HostC("").c_str());
  }
  bool mounted_ = false;
};

TEST_F(NoRoomTest, OlderPlayernIsKeptInPlaceWithNewKeysWhenTheDriveIsFull) {
  if (!MountSmallDrive()) GTEST_SKIP() << "cannot mount a tmpfs here";
  Generate(60, true);
  LeaveLittleRoom(16 * 1024);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));

  db::RepairDatabase(false, "");

  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.record_size(), 192);
  EXPECT_EQ(now.bytes(), old.bytes()) << "records and header as they were";
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
  ExpectPlayerTableSound(HostWork(""), d::kAttend);
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("PLAYERN.TMP")));
}

// Room for the older PLAYERN (192-byte records) and its factor, but not for
// its conversion to 330 bytes and its new key files: the repair must not
// fill the drive, and rebuilds the table in place.
TEST_F(NoRoomTest, TableIsRebuiltInPlaceWhenItsConvertedFileAndKeysWouldNotFit) {
  if (!MountSmallDrive()) GTEST_SKIP() << "cannot mount a tmpfs here";
  Generate(200, true);
  // The tables with the most records go, so that the drive's room is
  // PLAYERN's affair: they are made anew, empty.
  for (const char* table : {"ATTEND", "PERCENT"})
    for (const char* ending : {".DAT", ".K1", ".K2", ".K3"}) std::filesystem::remove(HostWork(table + std::string(ending)));
  const DataFileBytes old(HostWork("PLAYERN.DAT"));
  ASSERT_EQ(old.record_size(), 192);
  uint64_t old_keys = 0;  // their room comes free when the open empties them
  for (const char* name : {"PLAYERN.K1", "PLAYERN.K2", "PLAYERN.K3"})
    old_keys += (std::filesystem::file_size(HostWork(name)) + 4095) / 4096 * 4096;
  // At the table's decision about 16 KB of this room are taken (the new key
  // files' headers, the open marker): some 82 KB are left, more than the
  // file at its old size with its factor (66 KB), less than the converted
  // file and its new keys (about 95 KB).
  const uint64_t converted = uint64_t(old.slot_count()) * 330;
  ASSERT_LT(uint64_t(old.slot_count()) * 192 * 17 / 10, converted);
  LeaveLittleRoom(converted + 32 * 1024 - old_keys);

  db::RepairDatabase(false, "");

  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.record_size(), 192) << "in place";
  EXPECT_EQ(now.LiveSlots().size(), old.LiveSlots().size());
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("PLAYERN.TMP")));
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
}

// Slot 5 is given slot 2's record number, PLAYERN's one unique key.
void CollideAndRepair(const std::string& host_players) {
  DataFileBytes players(host_players);
  players.SetField(d::kPlayern, 5, "RECORD_NO", players.Field(d::kPlayern, 2, "RECORD_NO"));
  players.Save();
  db::RepairDatabase(false, "");
}

TEST_F(RepairTest, SecondOfTwoRecordsWithOneUniqueKeyIsDroppedAndTheFirstKeepsAllItsKeys) {
  Generate(8);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));

  CollideAndRepair(HostWork("PLAYERN.DAT"));

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], kDamagedNotice);
  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.LiveSlots().size(), old.LiveSlots().size() - 1);
  EXPECT_EQ(now.Field(d::kPlayern, 2, "LAST_NAME"), old.Field(d::kPlayern, 2, "LAST_NAME"));
  EXPECT_EQ(now.Field(d::kPlayern, 5, "LAST_NAME"), old.Field(d::kPlayern, 6, "LAST_NAME")) << "compacted";
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
}

// CLUBGAME has two unique keys. B copies A's first key and is dropped; C
// then takes B's number (its third key): B's keys went with it, so C stays.
TEST_F(RepairTest, AKeyOfADroppedRecordDoesNotCountAgainstLaterRecords) {
  Generate(5);
  DataFileBytes games(HostWork("CLUBGAME.DAT"));
  const size_t size = size_t(games.record_size());
  const std::string hash_b = games.Field(d::kClubgame, 2, "HASH");
  std::string bytes = games.bytes();
  bytes.replace(2 * size, size, bytes.substr(size, size));
  Write(HostWork("CLUBGAME.DAT"), bytes);
  games = DataFileBytes(HostWork("CLUBGAME.DAT"));
  games.SetField(d::kClubgame, 2, "HASH", hash_b);
  games.SetField(d::kClubgame, 3, "HASH", hash_b);
  games.Save();
  const std::string event_c = games.Field(d::kClubgame, 3, "EVENT_DATE");

  db::RepairDatabase(false, "");

  ASSERT_EQ(Boxes().size(), 1u);
  const DataFileBytes now(HostWork("CLUBGAME.DAT"));
  EXPECT_EQ(now.LiveSlots().size(), games.LiveSlots().size() - 1);
  EXPECT_EQ(now.Field(d::kClubgame, 2, "HASH"), hash_b) << "C moved up into B's place";
  EXPECT_EQ(now.Field(d::kClubgame, 2, "EVENT_DATE"), event_c);
  ExpectPlayerTableSound(HostWork(""), d::kClubgame);
}

TEST_F(NoRoomTest, InPlaceTheSecondOfTwoCollidingRecordsIsFreedWithExactlyItsKeys) {
  if (!MountSmallDrive()) GTEST_SKIP() << "cannot mount a tmpfs here";
  Generate(60);
  LeaveLittleRoom(16 * 1024);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));

  CollideAndRepair(HostWork("PLAYERN.DAT"));

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], kDamagedNotice);
  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.record_size(), 330);
  EXPECT_EQ(now.slot_count(), old.slot_count()) << "in place";
  EXPECT_EQ(now.free_head(), 5) << "the second's slot is freed";
  EXPECT_EQ(now.Field(d::kPlayern, 2, "LAST_NAME"), old.Field(d::kPlayern, 2, "LAST_NAME"));
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
}

}  // namespace
}  // namespace repair_test
