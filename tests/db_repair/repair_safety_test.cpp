// What keeps a club's data safe around the repair: tables an error left
// open, an error met inside the repair, a stop in the middle of a table,
// files of an unknown record size, and the bytes other programs keep in a
// data file's header slot.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/box_recorder.h"
#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/repair/repair_database.h"
#include "db/records/record_dictionary.h"
#include "db_repair/repair_fixture.h"
#include "errors/error_handler.h"
#include "ui/headless/headless.h"

namespace repair_test {
namespace {

namespace d = db::dictionary;

std::vector<int32_t> reported_codes;
void RecordReport(int32_t code, const std::string&) { reported_codes.push_back(code); }

TEST_F(RepairTest, TablesLeftOpenByAnErrorAreGivenUpAndRebuiltWithEveryRecord) {
  Generate(15);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));
  ASSERT_TRUE(db::OpenPlayerTable(d::kPlayern));
  ASSERT_TRUE(db::OpenPlayerTable(d::kAttend));
  // Pages changed in the cache but never written: they must not reach the
  // rebuilt key files.
  std::string stray = "ZZZ";
  db::InsertKey(db::TableKeyFile(d::kPlayern, 3), 999, stray);

  db::RepairDatabase(false, "");

  EXPECT_TRUE(Boxes().empty()) << "no record collided with its own old keys";
  EXPECT_FALSE(db::TableOpen(d::kPlayern));
  EXPECT_EQ(DataFileBytes(HostWork("PLAYERN.DAT")).LiveSlots().size(), old.LiveSlots().size());
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
  ExpectPlayerTableSound(HostWork(""), d::kAttend);
}

// A read beyond the end of a data file met while tables are open: the error
// is shown, the repair offered and, confirmed, run on the working database
// (the open tables given up first); then the program stops.
TEST_F(RepairTest, ReadBeyondTheEndEndsInTheOfferAndAConfirmedRepair) {
  Generate(12);
  DataFileBytes players(HostWork("PLAYERN.DAT"));
  players.SetLengthByte(d::kPlayern, 4, "CITY", 2);  // damaged: the repair drops it
  players.Save();
  const std::string boxes = HostC("boxes.txt");
  EXPECT_EXIT(
      {
        testing_support::BoxRecorder recorder(boxes);
        db::SetErrorReporter(errors::ReportError);
        db::InstallRepairOffer();
        db::OpenPlayerTable(d::kPlayern);
        db::OpenPlayerTable(d::kAttend);
        std::vector<uint8_t> record(330);
        db::ReadRecord(db::TableDataFile(d::kAttend), db::RecordSlotCount(db::TableDataFile(d::kAttend)) + 3,
                       record.data());
      },
      testing::ExitedWithCode(0), "");
  const std::string shown = Read(boxes);
  EXPECT_NE(shown.find("An error has occured: 100"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Press Enter to re-index (repair) the data base"), std::string::npos) << shown;
  EXPECT_EQ(DataFileBytes(HostWork("PLAYERN.DAT")).LiveSlots().size(), players.LiveSlots().size() - 1);
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
  ExpectPlayerTableSound(HostWork(""), d::kAttend);
}

// Cuts PLAYERN.DAT down to ten slots at the first progress step of its
// rebuild: the scan, which reads the file a block of 198 slots at a time,
// then reads beyond its end at its second block.
void CutPlayersDuringTheScan(const std::string& host_players, const std::string& host_temp) {
  ui::headless::OnPump([host_players, host_temp] {
    if (!testing_support::TempDrives::Exists(host_temp)) return;
    if (std::filesystem::file_size(host_players) > 10 * 330) std::filesystem::resize_file(host_players, 10 * 330);
  });
}

// Runs the repair in a child process, with the suite's own error handler
// and the repair offer installed, while PLAYERN.DAT is cut short during its
// scan.
class CutShortTest : public RepairTest {
 protected:
  // Generates 300 players and runs `start` in the child; returns the boxes
  // the child showed.
  std::string BoxesOfARunCutShort(void (*start)()) {
    Generate(300);
    const std::string boxes = HostC("boxes.txt");
    EXPECT_EXIT(
        {
          testing_support::BoxRecorder recorder(boxes);
          db::SetErrorReporter(errors::ReportError);
          db::InstallRepairOffer();
          CutPlayersDuringTheScan(HostWork("PLAYERN.DAT"), HostWork("PLAYERN.TMP"));
          start();
        },
        testing::ExitedWithCode(0), "");
    return Read(boxes);
  }
};

// A read beyond the end reported while the repair runs (here: PLAYERN.DAT
// cut short during its scan) is shown and stops the program; the repair
// is not offered a second time.
TEST_F(CutShortTest, AnErrorInsideTheRepairStopsWithoutASecondOffer) {
  const std::string shown =
      BoxesOfARunCutShort([] { errors::ReportError(-100, "C:\\TALLYMAT\\DBASE\\ATTEND.DAT"); });
  const std::string offer = "Press Enter to re-index (repair) the data base";
  ASSERT_NE(shown.find(offer), std::string::npos) << shown;
  EXPECT_EQ(shown.find(offer, shown.find(offer) + 1), std::string::npos) << shown;
  EXPECT_NE(shown.find("PLAYERN.DAT"), std::string::npos) << shown;
}

// REPAIR.EXE runs the repair itself: a read beyond the end met inside it is
// shown and stops the program, without offering the repair that is running.
TEST_F(CutShortTest, AnErrorInsideARepairStartedDirectlyOffersNoRepair) {
  const std::string shown = BoxesOfARunCutShort([] { db::RepairDatabase(true, ""); });
  EXPECT_NE(shown.find("Confirm repair damaged Data Base (Reindex)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("An error has occured: 100"), std::string::npos) << shown;
  EXPECT_NE(shown.find("PLAYERN.DAT"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Press Enter to re-index (repair) the data base"), std::string::npos) << shown;
}

// The program stops while PLAYERN is copied into its temporary file (at the
// first progress step after the file was made): the old data file is
// untouched, and the next run completes.
TEST_F(RepairTest, StopInTheMiddleOfATableLeavesTheDataFileAndARerunCompletes) {
  Generate(60);
  const DataFileBytes old(HostWork("PLAYERN.DAT"));
  const std::string temp = HostWork("PLAYERN.TMP");
  EXPECT_EXIT(
      {
        ui::headless::OnPump([temp] {
          if (testing_support::TempDrives::Exists(temp)) _exit(9);
        });
        db::RepairDatabase(false, "");
      },
      testing::ExitedWithCode(9), "");
  EXPECT_EQ(DataFileBytes(HostWork("PLAYERN.DAT")).bytes(), old.bytes());
  EXPECT_TRUE(testing_support::TempDrives::Exists(temp));

  db::RepairDatabase(false, "");

  EXPECT_FALSE(testing_support::TempDrives::Exists(temp));
  EXPECT_EQ(DataFileBytes(HostWork("PLAYERN.DAT")).LiveSlots().size(), old.LiveSlots().size());
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
}

TEST_F(RepairTest, DataFileOfAnUnknownRecordSizeIsRefusedUnchanged) {
  Generate(4);
  DataFileBytes groups(HostWork("PLAYERGR.DAT"));
  groups.SetInt32(16, 25);
  groups.Save();
  reported_codes.clear();
  db::SetErrorReporter(RecordReport);

  db::RepairDatabase(false, "");

  EXPECT_EQ(reported_codes, std::vector<int32_t>{db::kBadDataFile});
  EXPECT_EQ(Read(HostWork("PLAYERGR.DAT")), groups.bytes());
}

// A data file that ends before its header slot does holds no record: the
// repair makes it an empty table of the current size, says so in the
// damaged-records notice and in SYSTEM.ERR, and goes on with the tables
// after it.
TEST_F(RepairTest, DataFileShorterThanItsHeaderSlotIsRebuiltEmptyAndTheRunGoesOn) {
  struct Case {
    const char* what;
    int table;
    size_t length;
    int32_t size_field;  // written when the file holds the field; 0: keep
  } cases[] = {{"no header", d::kAttend, 10, 0},
               {"header without its size", d::kClubgame, 18, 0},
               {"zero size field", d::kPlayern, 40, -1},
               {"size of no format", d::kClubdef, 100, 999},
               {"sound header, short slot", d::kPercent, 30, 0},
               {"an older size, short slot", d::kPlayern, 100, 192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(HostWork(""));
    std::filesystem::create_directories(HostWork(""));
    ForgetSeen();
    const db::SampleCounts counts = Generate(12);
    const std::string name(db::PlayerTable(c.table).data_file);
    std::string bytes = Read(HostWork(name)).substr(0, c.length);
    if (c.size_field != 0) {
      DataFileBytes header(HostWork(name));
      header.SetInt32(16, c.size_field == -1 ? 0 : c.size_field);
      bytes = header.bytes().substr(0, c.length);
    }
    Write(HostWork(name), bytes);
    Write(HostC("SYSTEM.ERR"), "");

    db::RepairDatabase(false, "");

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0], kDamagedNotice);
    const DataFileBytes now(HostWork(name));
    EXPECT_EQ(now.record_size(), db::PlayerTable(c.table).record_size);
    EXPECT_EQ(now.slot_count(), 1);
    EXPECT_EQ(now.free_head(), -1);
    EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork(name.substr(0, name.find('.')) + ".TMP")));
    const std::string log = Read(HostC("SYSTEM.ERR"));
    EXPECT_NE(log.find("C:\\TALLYMAT\\DBASE\\" + name), std::string::npos) << log;
    for (int t : {d::kPlayern, d::kPlayergr, d::kClubdef, d::kClubgame, d::kAttend, d::kPercent, d::kClubsanc}) {
      SCOPED_TRACE(t);
      ExpectPlayerTableSound(HostWork(""), t);
      if (t != c.table) {
        EXPECT_EQ(DataFileBytes(HostWork(std::string(db::PlayerTable(t).data_file))).LiveSlots().size(),
                  size_t(counts[t]));
      }
    }
  }
}

// A data file whose header was never written (all zeros, as a power loss
// leaves a table created just before it) stores no record size, so no slot
// of it can be read: the repair makes it an empty table and says so, where
// it stopped with 1003 before. A written header with a size of no format is
// still refused (above).
TEST_F(RepairTest, DataFileWhoseHeaderWasNeverWrittenIsRebuiltEmpty) {
  const db::SampleCounts counts = Generate(12);
  const int32_t size = db::PlayerTable(d::kClubsanc).record_size;
  Write(HostWork("CLUBSANC.DAT"), std::string(size_t(size) * 3, '\0'));
  Write(HostC("SYSTEM.ERR"), "");

  db::RepairDatabase(false, "");

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], kDamagedNotice);
  const DataFileBytes now(HostWork("CLUBSANC.DAT"));
  EXPECT_EQ(now.record_size(), size);
  EXPECT_EQ(now.slot_count(), 1);
  EXPECT_NE(Read(HostC("SYSTEM.ERR")).find("C:\\TALLYMAT\\DBASE\\CLUBSANC.DAT has no header: rebuilt empty."),
            std::string::npos);
  for (int t : {d::kPlayern, d::kPlayergr, d::kClubdef, d::kClubgame, d::kAttend, d::kPercent, d::kClubsanc}) {
    SCOPED_TRACE(t);
    ExpectPlayerTableSound(HostWork(""), t);
    if (t != d::kClubsanc) {
      EXPECT_EQ(DataFileBytes(HostWork(std::string(db::PlayerTable(t).data_file))).LiveSlots().size(), size_t(counts[t]));
    }
  }
}

TEST_F(RepairTest, BytesAfterTheHeaderOfSlotZeroAreCarriedIntoTheRebuiltFile) {
  Generate(4, true);
  DataFileBytes players(HostWork("PLAYERN.DAT"));
  std::string bytes = players.bytes();
  bytes.replace(24, 8, "KEPT4ME!");
  Write(HostWork("PLAYERN.DAT"), bytes);

  db::RepairDatabase(false, "");

  const DataFileBytes now(HostWork("PLAYERN.DAT"));
  EXPECT_EQ(now.record_size(), 330);
  EXPECT_EQ(now.bytes().substr(24, 8), "KEPT4ME!");
}

TEST_F(RepairTest, LookupModeAsItWasBeforeTheRun) {
  SetUseTournamentDb(true);
  Generate(4, false, "C:\\TALLYMAT\\PLAYER");
  db::LookupMode = true;
  db::RepairDatabase(false, "");
  EXPECT_TRUE(db::LookupMode);
  ExpectPlayerTableSound(HostLookup(""), d::kPlayern);
}

}  // namespace
}  // namespace repair_test
