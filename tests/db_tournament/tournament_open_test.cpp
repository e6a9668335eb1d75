// Opening and closing tournament tables against real files: creation of a
// missing table in its folder, the player folder of TDINFO, the fixed
// folder, key files re-created in repair mode, the newer-version and
// older-format refusals (each ends the program), a key file that cannot be
// opened, and a second open of an open table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/key_file_reader.h"
#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"
#include "db_tournament/tournament_fixture.h"

namespace tournament_test {
namespace {

using testing_support::TempDrives;

constexpr int kSizeOffset = 16;

using OpenTournamentTable = TournamentDbTest;

TEST_F(OpenTournamentTable, Table1InAnEmptyFolderCreatesItsFilesWithNoCurrentRecord) {
  ASSERT_TRUE(db::OpenTournamentTable(1));
  EXPECT_TRUE(db::TournamentTableOpen(1));
  EXPECT_EQ(db::TournamentDbFolder, "C:\\TALLYMAT\\DBASE\\");
  EXPECT_EQ(db::CurrentTournamentTable, 1);
  EXPECT_EQ(db::TournamentRecordSize(1), 942);
  EXPECT_EQ(db::TournamentRecordNo(1), 0);
  EXPECT_FALSE(db::TournamentHasCurrent(1));
  EXPECT_EQ(Buffer(1).Value(44), std::string(10, ' ')) << "the buffer holds the blank record";
  db::CloseTournamentTable(1);
  EXPECT_FALSE(db::TournamentTableOpen(1));

  const std::string data = TempDrives::ReadFile(HostWork("FTINFO.DAT"));
  EXPECT_EQ(data.size(), 942u);
  EXPECT_EQ(Int32At(data, kSizeOffset), 942);
  const auto k1 = testing_support::ReadKeyFile(HostWork("FTINFO.K1"), 10, false);
  EXPECT_TRUE(k1.sound()) << k1.Describe();
  EXPECT_TRUE(k1.entries.empty());
  EXPECT_FALSE(TempDrives::Exists(HostWork("FTINFO.K2")));
}

TEST_F(OpenTournamentTable, EachTableIsCreatedInItsFolderWithItsKeyFiles) {
  for (int table = 1; table <= db::kTournamentTableCount; ++table) {
    const db::TournamentTableDef& def = db::TournamentTable(table);
    SCOPED_TRACE(std::string(def.data_file));
    ASSERT_TRUE(db::OpenTournamentTable(table));
    EXPECT_EQ(db::TournamentRecordSize(table), def.record_size);
    db::CloseTournamentTable(table);
    auto host = [&](std::string_view name) {
      return table == 7 ? HostPlayer(std::string(name)) : HostWork(std::string(name));
    };
    EXPECT_EQ(Int32At(TempDrives::ReadFile(host(def.data_file)), kSizeOffset), def.record_size);
    for (int k = 1; k <= def.key_count; ++k) {
      const db::TournamentKeyDef& key = def.keys[static_cast<size_t>(k - 1)];
      const auto report = testing_support::ReadKeyFile(host(key.file), key.length, key.duplicates);
      EXPECT_TRUE(report.sound()) << key.file << ": " << report.Describe();
    }
  }
  EXPECT_TRUE(TempDrives::Exists(HostWork("FTINFO.K2"))) << "FINVOICE's second key file";
  EXPECT_FALSE(TempDrives::Exists(HostWork("TDINFO.DAT")));
}

TEST_F(OpenTournamentTable, TdinfoComesFromThePlayerFolderEvenWhenTheFolderIsFixed) {
  std::filesystem::create_directories(HostC("ELSE"));
  db::TournamentDbFolderFixed = true;
  db::TournamentDbFolder = "C:\\ELSE\\";
  ASSERT_TRUE(db::OpenTournamentTable(7));
  ASSERT_TRUE(db::OpenTournamentTable(2));
  db::CloseTournamentTables();
  EXPECT_TRUE(TempDrives::Exists(HostPlayer("TDINFO.DAT")));
  EXPECT_TRUE(TempDrives::Exists(HostPlayer("TDINFO.K3")));
  EXPECT_TRUE(TempDrives::Exists(HostC("ELSE\\FWKSHEET.DAT")));
  EXPECT_FALSE(TempDrives::Exists(HostWork("FWKSHEET.DAT")));
  EXPECT_EQ(db::TournamentDbFolder, "C:\\ELSE\\");
}

TEST_F(OpenTournamentTable, RepairModeReplacesTheKeyFilesByEmptyOnes) {
  ASSERT_TRUE(db::OpenTournamentTable(2));
  Buffer(2).Set(10, "T1");
  AddRecord(2);
  db::CloseTournamentTables();
  ASSERT_EQ(testing_support::ReadKeyFile(HostWork("FWKSHEET.K1"), 26, true).entries.size(), 1u);

  db::TournamentRepairMode = true;
  ASSERT_TRUE(db::OpenTournamentTable(2));
  EXPECT_TRUE(db::TournamentHasCurrent(2)) << "the record stays";
  db::CloseTournamentTables();
  const auto k1 = testing_support::ReadKeyFile(HostWork("FWKSHEET.K1"), 26, true);
  EXPECT_TRUE(k1.sound()) << k1.Describe();
  EXPECT_TRUE(k1.entries.empty());
}

TEST_F(OpenTournamentTable, ADataFileAskingForVersion800ShowsItsBoxLogsAndStops) {
  MakeDataFile(Work("FINVITEM.DAT"), 84);
  db::PokeHeaderInt(Work("FINVITEM.DAT"), 12, 800 << 16);
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenTournamentTable(4);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Boxes(),
            "This data base requires Tallymate Version   8.00 or newer.|"
            "Install Tallymate version   8.00 or newer to access this data base.\n");
  EXPECT_EQ(Log(), "<stamp>Tallymate Version   8.00 required for Data Base.\r\n");
}

TEST_F(OpenTournamentTable, AnOlderFormatOutsideRepairModeShowsTheNoticeOnceAndStops) {
  MakeDataFile(Work("FWKSHEET.DAT"), 134);
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenTournamentTable(2);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(Boxes(),
            "The data base does not conform to the current version|of Tallymate.  "
            "Select Data Base Maintenance Option 6|(Repair damaged data base) to bring it up to date.\n");
  EXPECT_EQ(Log(), "<stamp>Data base version change.  ReIndex.\r\n");
  std::filesystem::remove(BoxFile());
  std::filesystem::remove(HostC("SYSTEM.ERR"));

  db::VersionNoticeShown = true;
  EXPECT_EXIT(
      {
        BoxRecorder boxes(BoxFile());
        db::OpenTournamentTable(2);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(TempDrives::Exists(BoxFile())) << "a second older-format open stops without the notice";
  EXPECT_FALSE(TempDrives::Exists(HostC("SYSTEM.ERR")));
}

// FINVOICE before fields 19 to 27 were added: it ends with field 18.
constexpr int kOlderInvoiceSize = 151;

TEST_F(OpenTournamentTable, AnOlderFormatOpensWithItsStoredSizeInRepairOrTournamentMode) {
  struct Case {
    bool repair;
    bool tournament;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(testing::Message() << "repair " << c.repair << " tournament " << c.tournament);
    std::filesystem::remove_all(HostWork(""));
    std::filesystem::create_directories(HostWork(""));
    MakeDataFile(Work("FINVOICE.DAT"), kOlderInvoiceSize, 2);
    db::TournamentRepairMode = true;  // creates the hand-made table's key files
    ASSERT_TRUE(db::OpenTournamentTable(3));
    db::CloseTournamentTables();
    db::TournamentRepairMode = c.repair;
    SetUseTournamentDb(c.tournament);
    ASSERT_TRUE(db::OpenTournamentTable(3));
    EXPECT_EQ(db::TournamentRecordSize(3), kOlderInvoiceSize);
    EXPECT_EQ(db::TournamentDataFile(3).slot_size, kOlderInvoiceSize);
    EXPECT_TRUE(db::TournamentHasCurrent(3));
    EXPECT_FALSE(db::VersionNoticeShown);
    db::CloseTournamentTables();
    EXPECT_EQ(db::StoredRecordSize(3, 0), kOlderInvoiceSize);
    EXPECT_EQ(db::StoredRecordSize(3, 2), 3 * 36 + 329) << "FTINFO.K2's page size";
  }
}

std::vector<int32_t> reported;
void RecordReport(int32_t code, const std::string&) { reported.push_back(code); }

// In repair mode any stored size is adopted, so one that no format of the
// table ever had (slots would be misaligned) is refused as a bad data file.
TEST_F(OpenTournamentTable, RepairModeRefusesARecordSizeOfNoFormat) {
  MakeDataFile(Work("FINVOICE.DAT"), 200, 2);
  const std::string before = testing_support::TempDrives::ReadFile(HostWork("FINVOICE.DAT"));
  reported.clear();
  db::SetErrorReporter(RecordReport);
  db::TournamentRepairMode = true;
  db::AdoptComputedSize = true;
  EXPECT_FALSE(db::OpenTournamentTable(3));
  EXPECT_EQ(reported, std::vector<int32_t>{db::kBadDataFile});
  EXPECT_FALSE(db::TournamentTableOpen(3));
  EXPECT_EQ(testing_support::TempDrives::ReadFile(HostWork("FINVOICE.DAT")), before);
}

TEST_F(OpenTournamentTable, AMissingKeyFileLeavesTheTableClosedAndItsDataFileAlone) {
  MakeDataFile(Work("FBALANCE.DAT"), 88, 1);
  const std::string before = TempDrives::ReadFile(HostWork("FBALANCE.DAT"));
  EXPECT_FALSE(db::OpenTournamentTable(5));
  EXPECT_FALSE(db::TournamentTableOpen(5));
  EXPECT_EQ(db::CurrentTournamentTable, 5) << "the current table is set also on failure";
  db::LastOk = true;
  EXPECT_EQ(TempDrives::ReadFile(HostWork("FBALANCE.DAT")), before);
  EXPECT_FALSE(TempDrives::Exists(HostWork("FBALANCE.K1")));
}

TEST_F(OpenTournamentTable, StoredRecordSizeIsZeroForAFileThatIsNotThere) {
  EXPECT_EQ(db::StoredRecordSize(1, 0), 0);
  EXPECT_EQ(db::StoredRecordSize(7, 3), 0);
}

TEST_F(OpenTournamentTable, OpeningAnOpenTableStartsItAgainAtRecordZero) {
  ASSERT_TRUE(db::OpenTournamentTable(6));
  Buffer(6).Set(8, "T1");
  AddRecord(6);
  ASSERT_TRUE(db::OpenTournamentTable(1));
  EXPECT_EQ(db::CurrentTournamentTable, 1);
  ASSERT_TRUE(db::OpenTournamentTable(6));
  EXPECT_EQ(db::CurrentTournamentTable, 6);
  EXPECT_EQ(db::TournamentRecordNo(6), 0);
  EXPECT_TRUE(db::TournamentHasCurrent(6));
  EXPECT_EQ(Buffer(6).Value(8), std::string(10, ' '));
  EXPECT_EQ(Buffer(6).Value(2), "O");
}

}  // namespace
}  // namespace tournament_test
