// The repair in tournament mode: the player tables of the tournament
// working set with CLUBDEF only when it is there, and the seven tournament
// tables when FTINFO.DAT is there, each only when its own data file is
// (TDINFO in the player folder).
#include <filesystem>
#include <string>

#include "db/player/player_tables.h"
#include "db/repair/repair_database.h"
#include "db/records/record_dictionary.h"
#include "db/tournament/sample_tournament.h"
#include "db/tournament/tournament_tables.h"
#include "db_repair/repair_fixture.h"

namespace repair_test {
namespace {

namespace d = db::dictionary;

class TournamentRepairTest : public RepairTest {
 protected:
  TournamentRepairTest() {
    SetUseTournamentDb(true);
    Generate(10);
    db::SampleTournamentOptions options;
    options.folder = std::string(kWorkDir) + "\\";
    options.player_folder = kPlayerDir;
    counts_ = db::GenerateSampleTournament(options);
  }

  std::string HostOf(int table, const std::string& name) const {
    return table == d::kTdinfo ? HostLookup(name) : HostWork(name);
  }
  std::string HostData(int table) const {
    return HostOf(table, std::string(db::TournamentTable(table).data_file));
  }

  db::SampleTournamentCounts counts_{};
};

TEST_F(TournamentRepairTest, EveryTournamentTableIsRebuiltWhenFtinfoIsThere) {
  DataFileBytes items(HostData(d::kFinvitem));
  items.SetInt32(size_t(items.record_size()) * 2, -1);  // slot 2 freed by hand
  items.SetInt32(0, 2);
  items.SetInt32(4, 1);
  items.Save();

  db::RepairDatabase(false, "");

  EXPECT_TRUE(Boxes().empty());
  for (int t = 1; t <= db::kTournamentTableCount; ++t) {
    SCOPED_TRACE(t);
    ExpectTournamentTableSound(t == d::kTdinfo ? HostLookup("") : HostWork(""), t);
    const int kept = t == d::kFinvitem ? counts_[t] - 1 : counts_[t];
    EXPECT_EQ(DataFileBytes(HostData(t)).slot_count(), kept + 1);
    EXPECT_FALSE(testing_support::TempDrives::Exists(HostOf(t, std::string(db::TournamentTable(t).data_file).substr(0, 6) + ".TMP")));
  }
  // The generator numbers the invoices from 1; the header gets the highest.
  EXPECT_EQ(DataFileBytes(HostData(d::kFinvoice)).header_long(), counts_[d::kFinvoice]);
  for (int t : {d::kPlayern, d::kPlayergr, d::kTourn, d::kTournev, d::kAttend, d::kOarank, d::kClubdef})
    ExpectPlayerTableSound(HostWork(""), t);
}

TEST_F(TournamentRepairTest, WithoutFtinfoNoTournamentTableIsTouched) {
  std::filesystem::remove(HostData(d::kFtinfo));
  const std::string worksheet = Read(HostData(d::kFwksheet));
  const std::string worksheet_keys = Read(HostWork("FWKSHEET.K1"));
  const std::string directors_keys = Read(HostLookup("TDINFO.K1"));

  db::RepairDatabase(false, "");

  EXPECT_FALSE(testing_support::TempDrives::Exists(HostData(d::kFtinfo)));
  EXPECT_EQ(Read(HostData(d::kFwksheet)), worksheet);
  EXPECT_EQ(Read(HostWork("FWKSHEET.K1")), worksheet_keys);
  EXPECT_EQ(Read(HostLookup("TDINFO.K1")), directors_keys);
  ExpectPlayerTableSound(HostWork(""), d::kPlayern);
}

TEST_F(TournamentRepairTest, MissingTablesAreSkippedAndNotCreated) {
  std::filesystem::remove(HostData(d::kFofs));
  std::filesystem::remove(HostWork("CLUBDEF.DAT"));
  const std::string club_keys = Read(HostWork("CLUBDEF.K1"));

  db::RepairDatabase(false, "");

  EXPECT_FALSE(testing_support::TempDrives::Exists(HostData(d::kFofs)));
  EXPECT_FALSE(testing_support::TempDrives::Exists(HostWork("CLUBDEF.DAT")));
  EXPECT_EQ(Read(HostWork("CLUBDEF.K1")), club_keys) << "CLUBDEF is repaired only when it is there";
  ExpectTournamentTableSound(HostWork(""), d::kFbalance);
}

// A tournament data file cut inside its header slot (here: after its
// stamp and version, with the rest of slot 0 lost) becomes an empty table
// that keeps both words; the tables after it are rebuilt as usual.
TEST_F(TournamentRepairTest, DataFileShorterThanItsHeaderSlotIsRebuiltEmpty) {
  const DataFileBytes old(HostData(d::kFinvitem));
  Write(HostData(d::kFinvitem), old.bytes().substr(0, 30));

  db::RepairDatabase(false, "");

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], kDamagedNotice);
  const DataFileBytes now(HostData(d::kFinvitem));
  EXPECT_EQ(now.record_size(), db::TournamentTable(d::kFinvitem).record_size);
  EXPECT_EQ(now.slot_count(), 1);
  EXPECT_EQ(now.bytes().substr(12, 4), old.bytes().substr(12, 4)) << "stamp and version kept";
  EXPECT_EQ(now.bytes().substr(20, 10), old.bytes().substr(20, 10)) << "what slot 0 still held after the header";
  for (int t = d::kFinvitem; t <= db::kTournamentTableCount; ++t) {
    SCOPED_TRACE(t);
    ExpectTournamentTableSound(t == d::kTdinfo ? HostLookup("") : HostWork(""), t);
    if (t != d::kFinvitem) {
      EXPECT_EQ(DataFileBytes(HostData(t)).slot_count(), counts_[t] + 1);
    }
  }
}

TEST_F(TournamentRepairTest, ClubGamesAndSanctionsAreLeftAloneInTournamentMode) {
  const std::string games = Read(HostWork("CLUBGAME.K1"));
  const std::string sanctions = Read(HostWork("CLUBSANC.K1"));
  db::RepairDatabase(false, "");
  EXPECT_EQ(Read(HostWork("CLUBGAME.K1")), games);
  EXPECT_EQ(Read(HostWork("CLUBSANC.K1")), sanctions);
}

}  // namespace
}  // namespace repair_test
