// Opening and closing player tables against real files: creation at the
// format level's size, the file-set stamp, the version, size and stamp
// refusals (each ends the program after its box and log line), the lookup
// folder, the markers and the lookup value of PLAYERN.DAT.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/key_file_reader.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db_player/player_db_fixture.h"
#include "platform/file_system.h"

namespace player_test {
namespace {

using testing_support::TempDrives;

constexpr int kStampOffset = 12;
// The header keeps the record size the data file was created with at this offset, so it shows
// which format level wrote the file.
constexpr int kSizeOffset = 16;

class OpenPlayerTable : public PlayerDbTest {
 protected:
  // The box text is read from a file because EXPECT_EXIT runs its block in a child process. What
  // the BoxRecorder there writes to boxes.txt is the only way the shown text reaches the parent's
  // assertions.
  std::string Boxes() const { return TempDrives::ReadFile(HostC("boxes.txt")); }
  std::string BoxFile() const { return HostC("boxes.txt"); }
};

// Opening table 5 at level 1 also creates PLAYERN.DAT at 214 bytes. PLAYERN.DAT's stamp is then
// copied into the new CLUBDEF.DAT.
TEST_F(OpenPlayerTable, Table5InAnEmptyFolderCreatesItsFilesAndSharesANewStamp) {
  SetFormatLevel(1);
  ASSERT_TRUE(db::OpenPlayerTable(5));
  EXPECT_TRUE(db::TableOpen(5));
  EXPECT_FALSE(db::TableOpen(1)) << "PLAYERN.DAT is opened for the stamp and closed again";
  EXPECT_EQ(db::PlayerDbFolder, "C:\\TALLYMAT\\DBASE\\");
  EXPECT_EQ(db::TableRecordSize(5), 150);
  EXPECT_EQ(db::LastOpenedTable, 5);
  EXPECT_FALSE(db::HasCurrent(5));
  EXPECT_TRUE(db::OpenPlayerTable(5)) << "an open table answers at once";
  db::ClosePlayerTable(5);

  const std::string clubdef = TempDrives::ReadFile(HostWork("CLUBDEF.DAT"));
  const std::string playern = TempDrives::ReadFile(HostWork("PLAYERN.DAT"));
  // Level 1 creates CLUBDEF at 150 bytes. The test with no level set
  // (FailedOpenOfThePlayerTable...) expects 230 at level 0.
  EXPECT_EQ(Int32At(clubdef, kSizeOffset), 150);
  EXPECT_EQ(Int32At(playern, kSizeOffset), 214);
  const uint16_t stamp = Uint16At(playern, kStampOffset);
  // 0 and 65535 are both excluded, so a fresh stamp is some other 16-bit value.
  EXPECT_NE(stamp, 0);
  EXPECT_NE(stamp, 65535);
  EXPECT_EQ(Uint16At(clubdef, kStampOffset), stamp);
  // Offset 14 is the upper half of the header word at 12, the half the version refusal reads.
  // CLUBDEF.DAT is given 702 there, while PLAYERN.DAT keeps 0.
  EXPECT_EQ(Uint16At(clubdef, 14), 702);
  EXPECT_EQ(Uint16At(playern, 14), 0);

  // The new CLUBDEF key file is read with key length 6 and no duplicates. It must be structurally
  // sound and hold no entries.
  const testing_support::KeyFileReport k1 = testing_support::ReadKeyFile(HostWork("CLUBDEF.K1"), 6, false);
  EXPECT_TRUE(k1.sound()) << k1.Describe();
  EXPECT_TRUE(k1.entries.empty());
  for (const char* key : {"PLAYERN.K1", "PLAYERN.K2", "PLAYERN.K3"})
    EXPECT_TRUE(TempDrives::Exists(HostWork(key))) << key;
}

// Each case opens a table in an empty folder and checks the created size, both in the open table
// and in the header on disk. For example, table 7 is 64 bytes at level 0, 40 at level 1 and 38 at
// level 2, and level 3 again gives 64.
TEST_F(OpenPlayerTable, SizesByFormatLevelApplyOnlyToNewFiles) {
  struct Case {
    int level;
    int table;
    int created;
  };
  const Case cases[] = {
      {0, 7, 64},  {1, 7, 40},  {2, 7, 38},  {2, 6, 162}, {1, 10, 50},
      {2, 4, 102}, {2, 3, 100}, {2, 2, 20},  {3, 7, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " table " << c.table);
    SetFormatLevel(c.level);
    ASSERT_TRUE(db::OpenPlayerTable(c.table));
    EXPECT_EQ(db::TableRecordSize(c.table), c.created);
    // Closing before the peek makes sure the header is written out. Wiping and recreating the
    // working folder afterwards ensures the next case creates its files instead of opening the
    // previous ones.
    db::CloseAllPlayerTables();
    const std::string data(db::PlayerTable(c.table).data_file);
    EXPECT_EQ(db::PeekHeaderInt(Work(data), kSizeOffset), c.created);
    std::filesystem::remove_all(HostWork(""));
    std::filesystem::create_directories(HostWork(""));
  }
}

// A hand-made 40-byte ATTEND.DAT matches level 1's size for table 7. It opens outside repair mode
// with no DBBAD marker.
TEST_F(OpenPlayerTable, ATableOfItsFormatLevelsSizeIsNoOlderFormat) {
  SetFormatLevel(1);
  MakeDataFile(Work("ATTEND.DAT"), 40);
  db::RepairMode = true;  // creates the missing key files of the hand-made table
  ASSERT_TRUE(db::OpenPlayerTable(7));
  db::CloseAllPlayerTables();
  db::RepairMode = false;
  ASSERT_TRUE(db::OpenPlayerTable(7));
  EXPECT_EQ(db::TableRecordSize(7), 40);
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBBAD")));
}

// With no level set, the level byte is zero, so a 40-byte ATTEND.DAT is older than level 0's 64.
// Outside repair mode the open shows the box, logs a reindex line, writes DBBAD and ends with exit
// code 0.
TEST_F(OpenPlayerTable, OlderAttendanceFormatOutsideRepairMarksTheDatabaseAndStops) {
  MakeDataFile(Work("ATTEND.DAT"), 40);
  // The empty pattern accepts any stderr output; only the exit code 0 is checked.
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenPlayerTable(7);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Boxes(),
            "The data base does not conform to the current version of Tallymate. |"
            "Select Data Base Maintenance Option 6 (Repair damaged data base) to|bring it up to date.\n");
  EXPECT_NE(Log().find("<stamp>Data base version change.  ReIndex.\r\n"), std::string::npos) << Log();
  // The DBBAD marker's content is its own DOS path followed by CR LF.
  EXPECT_EQ(TempDrives::ReadFile(HostWork("DBBAD")), "C:\\TALLYMAT\\DBASE\\DBBAD\r\n");
}

// In repair mode the older table opens at its own 40 bytes with a current record. All three ATTEND
// key files come out sound and empty even though the data file holds two records.
TEST_F(OpenPlayerTable, OlderAttendanceFormatInRepairModeOpensWithFreshKeyFiles) {
  MakeDataFile(Work("ATTEND.DAT"), 40, 2);
  db::RepairMode = true;
  SetUseTournamentDb(false);
  ASSERT_TRUE(db::OpenPlayerTable(7));
  EXPECT_EQ(db::TableRecordSize(7), 40);
  EXPECT_TRUE(db::HasCurrent(7));
  // Repair mode skips the stamp check, so PLAYERN.DAT is never opened and, as the last assertion
  // shows, never created.
  EXPECT_FALSE(db::TableOpen(1)) << "no stamp check in repair mode";
  db::CloseAllPlayerTables();
  for (int k = 1; k <= 3; ++k) {
    const db::KeyDef& key = db::PlayerTable(7).keys[k - 1];
    const auto report = testing_support::ReadKeyFile(HostWork(std::string(key.file)), key.length, key.duplicates);
    EXPECT_TRUE(report.sound()) << report.Describe();
    EXPECT_TRUE(report.entries.empty());
  }
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBBAD")));
  EXPECT_FALSE(TempDrives::Exists(HostWork("PLAYERN.DAT")));
}

// With the tournament-database byte set, the 40-byte ATTEND.DAT passes the format check outside
// repair mode. Repair mode is used only for the first open.
TEST_F(OpenPlayerTable, OlderFormatIsAcceptedForTournamentWork) {
  MakeDataFile(Work("ATTEND.DAT"), 40);
  SetUseTournamentDb(true);
  db::RepairMode = true;  // creates the missing key files of the hand-made table
  ASSERT_TRUE(db::OpenPlayerTable(7));
  db::CloseAllPlayerTables();
  db::RepairMode = false;
  ASSERT_TRUE(db::OpenPlayerTable(7));
  EXPECT_EQ(db::TableRecordSize(7), 40);
}

TEST_F(OpenPlayerTable, NewerVersionRequiredShowsItsBoxLogsAndStops) {
  MakeDataFile(Work("TOURN.DAT"), 100);
  // This puts 800 in the upper half of the word at offset 12 and leaves the stamp at zero. The
  // expected box reads that as version 8.00.
  db::PokeHeaderInt(Work("TOURN.DAT"), 12, 800 << 16);
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenPlayerTable(3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Boxes(),
            "This data base requires Tallymate Version 8.00 or newer.|"
            "Install Tallymate version 8.00 or newer to access this data base.\n");
  EXPECT_EQ(Log(), "<stamp>Tallymate Version 8.00 required for Data Base.\r\n");
}

// PLAYERN.DAT is given 900 in the version half while its stamp is kept, and it still opens.
TEST_F(OpenPlayerTable, PlayerTableIsNeverRefusedForItsVersion) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  db::CloseAllPlayerTables();
  const int32_t stamp_and_version = db::PeekHeaderInt(Work("PLAYERN.DAT"), 12);
  db::PokeHeaderInt(Work("PLAYERN.DAT"), 12, (stamp_and_version & 0xFFFF) | 900 << 16);
  EXPECT_TRUE(db::OpenPlayerTable(1));
}

TEST_F(OpenPlayerTable, MismatchedStampsNameTheOptionAndStop) {
  ASSERT_TRUE(db::OpenPlayerTable(5));
  db::CloseAllPlayerTables();
  const int32_t header = db::PeekHeaderInt(Work("CLUBDEF.DAT"), 12);
  // This yields a stamp from 1 to 65534 that always differs from the old one. For example, 4000
  // gives 4001, and 65534 gives 0 + 1 = 1.
  const uint16_t other = static_cast<uint16_t>((header & 0xFFFF) % 65534 + 1);
  // Only the lower half changes, so the version half is left as it was.
  db::PokeHeaderInt(Work("CLUBDEF.DAT"), 12, (header & ~0xFFFF) | other);
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenPlayerTable(5);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Boxes(),
            "Files CLUBDEF.DAT and PLAYERN.DAT do not match.|"
            "Select Data Base Maintenance Option 7 (Reinitialize data base),|"
            "then Option 2 to repair this problem.\n");
  EXPECT_EQ(Log(), "<stamp>Files CLUBDEF.DAT and PLAYERN.DAT do not match.\r\n");
}

// Table 11 is created in the player lookup folder and that folder becomes PlayerDbFolder. Its
// stamp stays 0, and no PLAYERN.DAT is made in either folder.
TEST_F(OpenPlayerTable, PlayerChangesComeFromTheLookupFolderWithoutStampCheck) {
  ASSERT_TRUE(db::OpenPlayerTable(11));
  EXPECT_EQ(db::PlayerDbFolder, "C:\\TALLYMAT\\PLAYER\\");
  db::CloseAllPlayerTables();
  EXPECT_TRUE(TempDrives::Exists(HostLookup("PLCHANGE.DAT")));
  EXPECT_EQ(db::PeekHeaderInt(Lookup("PLCHANGE.DAT"), 12) & 0xFFFF, 0);
  EXPECT_FALSE(TempDrives::Exists(HostLookup("PLAYERN.DAT")));
  EXPECT_FALSE(TempDrives::Exists(HostWork("PLAYERN.DAT")));

  // A foreign stamp of 4321, with CLUBDEF's creation value in the upper half, still does not stop
  // the open.
  db::PokeHeaderInt(Lookup("PLCHANGE.DAT"), 12, 702 << 16 | 4321);
  EXPECT_TRUE(db::OpenPlayerTable(11)) << "a stamp of another database is not looked at";
}

// With PlayerDbFolderFixed set, the given folder is used for both the table and PLAYERN.DAT. The
// DBOPEN marker is still written to the working folder.
TEST_F(OpenPlayerTable, FixedFolderIsUsedAsGiven) {
  std::filesystem::create_directories(HostC("ELSE"));
  db::PlayerDbFolderFixed = true;
  db::PlayerDbFolder = "C:\\ELSE\\";
  ASSERT_TRUE(db::OpenPlayerTable(3));
  EXPECT_TRUE(TempDrives::Exists(HostC("ELSE/TOURN.DAT")));
  EXPECT_TRUE(TempDrives::Exists(HostC("ELSE/PLAYERN.DAT")));
  EXPECT_TRUE(TempDrives::Exists(HostWork("DBOPEN"))) << "markers stay in the working folder";
}

// DBOPEN holds its own DOS path plus CR LF. It is removed only when the last open table closes.
// Closing table 7 a second time does nothing harmful.
TEST_F(OpenPlayerTable, OpenMarkerExistsWhileAnyTableIsOpen) {
  ASSERT_TRUE(db::OpenPlayerTable(3));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  EXPECT_EQ(TempDrives::ReadFile(HostWork("DBOPEN")), "C:\\TALLYMAT\\DBASE\\DBOPEN\r\n");
  db::ClosePlayerTable(3);
  EXPECT_TRUE(TempDrives::Exists(HostWork("DBOPEN")));
  db::ClosePlayerTable(7);
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBOPEN")));
  db::ClosePlayerTable(7);
  EXPECT_FALSE(db::TableOpen(7));
}

// A marker left behind would tell the suite's other programs that the
// database is in use: a failed delete at the last close is reported and
// stops the program, as a failed create of a marker does.
TEST_F(OpenPlayerTable, OpenMarkerThatCannotBeDeletedAtTheLastCloseIsReported) {
  ASSERT_TRUE(db::OpenPlayerTable(3));
  ASSERT_TRUE(platform::SetAttributes(Work("DBOPEN"), platform::kReadOnly));
  // The failed delete ends the child process with the engine's error 5 box and log lines. The
  // parent's table 3 was never closed.
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::ClosePlayerTable(3);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Boxes(), "An error has occured: 5|File access denied|File: C:\\TALLYMAT\\DBASE\\DBOPEN\n");
  EXPECT_EQ(Log(), "<stamp>: An error has occured: 5\r\nFile access denied\r\nFile: C:\\TALLYMAT\\DBASE\\DBOPEN\r\n");
  ASSERT_TRUE(platform::SetAttributes(Work("DBOPEN"), platform::kNormal));  // the table is still open here
  db::ClosePlayerTable(3);
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBOPEN")));
}

// PLAYERN.K2 is removed, so the nested PLAYERN open that table 5 needs for the stamp fails. Table
// 5 is closed again, no DBOPEN remains, and CLUBDEF.DAT has still been created at level 0's 230
// bytes.
TEST_F(OpenPlayerTable, FailedOpenOfThePlayerTableClosesTheTableAgain) {
  ASSERT_TRUE(db::OpenPlayerTable(1));
  db::CloseAllPlayerTables();
  std::filesystem::remove(HostWork("PLAYERN.K2"));
  EXPECT_FALSE(db::OpenPlayerTable(5));
  EXPECT_FALSE(db::TableOpen(5));
  EXPECT_FALSE(db::TableOpen(1));
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBOPEN")));
  EXPECT_EQ(db::PeekHeaderInt(Work("CLUBDEF.DAT"), 16), 230) << "its new file is written and closed";
}

TEST_F(OpenPlayerTable, MissingKeyFileFailsTheOpenAndReleasesTheTable) {
  ASSERT_TRUE(db::OpenPlayerTable(7));
  db::CloseAllPlayerTables();
  // Outside repair mode a missing key file beside an existing data file fails the open rather than
  // being rebuilt.
  std::filesystem::remove(HostWork("ATTEND.K3"));
  EXPECT_FALSE(db::OpenPlayerTable(7));
  EXPECT_FALSE(db::TableOpen(7));
  EXPECT_FALSE(TempDrives::Exists(HostWork("ATTEND.K3"))) << "a key file is never created beside an existing table";
}

// The data file makes the table: a creation that fails on a key file leaves
// none, so that the next open creates the table afresh instead of refusing
// a data file without its key files until a repair.
TEST_F(OpenPlayerTable, CreationThatFailsOnAKeyFileLeavesNoDataFile) {
  // An empty, read-only CLUBSANC.K1 blocks creating table 9's first key file.
  TempDrives::WriteFile(HostWork("CLUBSANC.K1"), "");
  ASSERT_TRUE(platform::SetAttributes(Work("CLUBSANC.K1"), platform::kReadOnly));
  EXPECT_FALSE(db::OpenPlayerTable(9));
  EXPECT_FALSE(db::TableOpen(9));
  EXPECT_FALSE(TempDrives::Exists(HostWork("CLUBSANC.DAT")));
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBOPEN")));

  ASSERT_TRUE(platform::SetAttributes(Work("CLUBSANC.K1"), platform::kNormal));
  // Once the file is writable again, the open creates the table afresh. K1 is read with key length
  // 9, and the data file gets level 0's 82 bytes.
  ASSERT_TRUE(db::OpenPlayerTable(9));
  db::CloseAllPlayerTables();
  const testing_support::KeyFileReport k1 = testing_support::ReadKeyFile(HostWork("CLUBSANC.K1"), 9, false);
  EXPECT_TRUE(k1.sound()) << k1.Describe();
  EXPECT_EQ(db::PeekHeaderInt(Work("CLUBSANC.DAT"), 16), 82);
}

// The record is added so TOURN.DAT has content beyond a bare header. The byte comparison then
// proves the read-only file was neither truncated nor rewritten.
TEST_F(OpenPlayerTable, ExistingDataFileThatCannotBeOpenedIsNeverCreatedOver) {
  ASSERT_TRUE(db::OpenPlayerTable(3));
  db::AddCurrentRecord(3);
  db::CloseAllPlayerTables();
  const std::string before = TempDrives::ReadFile(HostWork("TOURN.DAT"));
  ASSERT_TRUE(platform::SetAttributes(Work("TOURN.DAT"), platform::kReadOnly));
  EXPECT_FALSE(db::OpenPlayerTable(3));
  EXPECT_FALSE(db::TableOpen(3));
  EXPECT_EQ(TempDrives::ReadFile(HostWork("TOURN.DAT")), before);
}

TEST_F(OpenPlayerTable, ClubGameKeyOfAnOlderPageSizeMarksTheDatabase) {
  ASSERT_TRUE(db::OpenPlayerTable(6));
  db::CloseAllPlayerTables();
  // Rewriting CLUBGAME.K2 with CreateKeyFile at key length 4 with duplicates produces a key file
  // the open treats as an older page size. That leads to DBBAD, the reindex log line and an exit.
  db::KeyFile old;
  db::CreateKeyFile(old, Work("CLUBGAME.K2"), 4, true);
  db::CloseKeyFile(old);
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenPlayerTable(6);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(TempDrives::Exists(HostWork("DBBAD")));
  EXPECT_NE(Log().find("Data base version change.  ReIndex."), std::string::npos);
}

// In lookup mode PLAYERN.DAT lives in the lookup folder. Reopening it keeps only the upper half of
// the value at offset 24, so 0x12345678 becomes 0x12340000. Closing writes that value back.
TEST_F(OpenPlayerTable, LookupModeKeepsTheUpperHalfOfPlayernsValue) {
  db::LookupMode = true;
  ASSERT_TRUE(db::OpenPlayerTable(1));
  db::CloseAllPlayerTables();
  db::PokeHeaderInt(Lookup("PLAYERN.DAT"), 24, 0x12345678);
  ASSERT_TRUE(db::OpenPlayerTable(1));
  EXPECT_EQ(db::LookupStamp, 0x12340000);
  EXPECT_EQ(db::PlayerDbFolder, "C:\\TALLYMAT\\PLAYER\\");
  db::ClosePlayerTable(1);
  EXPECT_EQ(db::PeekHeaderInt(Lookup("PLAYERN.DAT"), 24), 0x12340000);
}

// Repair mode keeps the ATTEND open from pulling in PLAYERN. Opening CLUBGAME then blanks its own
// buffer: field 10 reads 08 00 00 and field 1, set before the open, survives. It also blanks
// ATTEND's buffer, whose field 1 becomes "N".
TEST_F(OpenPlayerTable, OpenBlanksTheBuffersOfTheTablesItIsFirstOpenParentOf) {
  db::RepairMode = true;  // no nested open of PLAYERN for the stamp
  ASSERT_TRUE(db::OpenPlayerTable(7));
  db::TableBuffer(7).fill('x');
  db::TableBuffer(6).fill('x');
  db::TableRecord(6).Set(1, "CLUB01");
  ASSERT_TRUE(db::OpenPlayerTable(6));
  const db::RecordView game = db::TableRecord(6);
  EXPECT_EQ(game.Value(10), std::string("\x08\x00\x00", 3));
  EXPECT_EQ(game.Value(1), "CLUB01");
  EXPECT_EQ(db::TableRecord(7).Value(1), "N") << "CLUBGAME is ATTEND's first open parent";

  ASSERT_TRUE(db::OpenPlayerTable(1));
  db::TableBuffer(7).fill('x');
  ASSERT_TRUE(db::OpenPlayerTable(4));
  // PLAYERN was opened before TOURNEV, so TOURNEV's open leaves ATTEND's filled buffer untouched
  // and only blanks its own.
  EXPECT_EQ(db::TableBuffer(7)[5], 'x') << "PLAYERN, not TOURNEV, is ATTEND's first open parent";
  EXPECT_EQ(db::TableRecord(4).Value(4), "M");
}

// Five zeroed 40-byte records with two deleted: offset 20 reads the 3 records still in use, 16 the
// size, and 4 reads 2.
TEST_F(OpenPlayerTable, PeekReadsHeaderValuesAndTheUsedRecordCount) {
  MakeDataFile(Work("X.DAT"), 40, 5);
  db::RecordFile file;
  db::OpenRecordFile(file, Work("X.DAT"), 40);
  db::DeleteRecord(file, 2);
  db::DeleteRecord(file, 4);
  db::CloseRecordFile(file);
  EXPECT_EQ(db::PeekHeaderInt(Work("X.DAT"), 20), 3);
  EXPECT_EQ(db::PeekHeaderInt(Work("X.DAT"), 16), 40);
  EXPECT_EQ(db::PeekHeaderInt(Work("X.DAT"), 4), 2);
  // A missing file, an offset past the end and a two-byte file all read as 0. A poke at a missing
  // file creates nothing.
  EXPECT_EQ(db::PeekHeaderInt(Work("NONE.DAT"), 16), 0);
  EXPECT_EQ(db::PeekHeaderInt(Work("X.DAT"), 1 << 20), 0) << "beyond the end";
  TempDrives::WriteFile(HostWork("SHORT.DAT"), "ab");
  EXPECT_EQ(db::PeekHeaderInt(Work("SHORT.DAT"), 20), 0);
  db::PokeHeaderInt(Work("NONE.DAT"), 8, 7);
  EXPECT_FALSE(TempDrives::Exists(HostWork("NONE.DAT")));
  db::PokeHeaderInt(Work("X.DAT"), 8, 77);
  EXPECT_EQ(db::PeekHeaderInt(Work("X.DAT"), 8), 77);
}

}  // namespace
}  // namespace player_test
