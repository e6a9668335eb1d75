// The current record of a tournament table: reading (brought up to date),
// writing, and deleting with its keys and its children in the open child
// tables, checked on the files with the independent key-file reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/byte_fields.h"
#include "common/key_file_reader.h"
#include "common/temp_drives.h"
#include "db/engine/engine_state.h"
#include "db/tournament/tournament_db.h"
#include "db_records/record_test_record.h"
#include "db_tournament/tournament_fixture.h"
#include "db/records/record_dictionary.h"

namespace tournament_test {
namespace {

using record_testing::Bytes;
using testing_support::KeyEntry;
using testing_support::ReadKeyFile;
using testing_support::TempDrives;

using db::dictionary::kFtinfo;
using db::dictionary::kFwksheet;
using db::dictionary::kFinvoice;
using db::dictionary::kFinvitem;
using db::dictionary::kFbalance;
using db::dictionary::kFofs;

using TournamentRecords = TournamentDbTest;

TEST_F(TournamentRecords, AReadRecordIsBroughtUpToDateAndAWriteStoresTheBuffer) {
  ASSERT_TRUE(db::OpenTournamentTable(kFwksheet));
  Buffer(kFwksheet).Set(14, "Y");
  Buffer(kFwksheet).Set(15, "");  // sound: the record is of the current format
  Buffer(kFwksheet).Set(7, "first");
  const int32_t record = AddRecord(kFwksheet);
  db::BlankTournamentRecords(kFwksheet);

  db::TournamentRecordNo(kFwksheet) = record;
  db::LastOk = true;
  db::ReadTournamentRecord(kFwksheet);
  EXPECT_TRUE(db::TournamentHasCurrent(kFwksheet));
  EXPECT_TRUE(db::LastOk);
  EXPECT_EQ(Buffer(kFwksheet).Value(14), "P") << "an item of the older meaning is converted";
  EXPECT_EQ(Buffer(kFwksheet).Value(7).substr(0, 5), "first");

  Buffer(kFwksheet).Set(7, "second");
  db::WriteTournamentRecord(kFwksheet);
  db::CloseTournamentTables();
  ASSERT_TRUE(db::OpenTournamentTable(kFwksheet));
  db::TournamentRecordNo(kFwksheet) = record;
  db::ReadTournamentRecord(kFwksheet);
  EXPECT_EQ(Buffer(kFwksheet).Value(7).substr(0, 6), "second");
  EXPECT_EQ(Buffer(kFwksheet).Value(14), "P");
}

TEST_F(TournamentRecords, AReadAfterAFailedStepLeavesTheBufferAlone) {
  ASSERT_TRUE(db::OpenTournamentTable(kFwksheet));
  Buffer(kFwksheet).Set(7, "kept");
  AddRecord(kFwksheet);
  Buffer(kFwksheet).Set(7, "in the buffer");
  db::LastOk = false;
  db::ReadTournamentRecord(kFwksheet);
  EXPECT_FALSE(db::TournamentHasCurrent(kFwksheet));
  EXPECT_FALSE(db::LastOk);
  EXPECT_EQ(Buffer(kFwksheet).Value(7).substr(0, 13), "in the buffer");
}

// A stored balance item without a stamp: its key is built (and the record
// written back) while its slot is still live, so the freed slot keeps the
// free chain's end mark.
TEST_F(TournamentRecords, DeletingAnItemWithoutStampKeepsTheFreeChainSound) {
  ASSERT_TRUE(db::OpenTournamentTable(kFbalance));
  Buffer(kFbalance).Set(8, "T1");
  const int32_t record = db::AddRecord(db::TournamentDataFile(kFbalance), db::TournamentBuffer(kFbalance).data());
  db::TournamentRecordNo(kFbalance) = 0;
  std::string key = db::BuildTournamentKey(kFbalance, 1);
  db::InsertKey(db::TournamentKeyFile(kFbalance, 1), record, key);
  Buffer(kFbalance).Set(3, Bytes({0, 0, 0, 0}));

  db::TournamentRecordNo(kFbalance) = record;
  db::LastOk = true;
  db::DeleteTournamentRecord(kFbalance);
  db::CloseTournamentTables();
  const std::string data = TempDrives::ReadFile(HostWork("FBALANCE.DAT"));
  EXPECT_EQ(Int32At(data, 0), record) << "the slot heads the free chain";
  EXPECT_EQ(Int32At(data, 88), -1) << "and ends it";
  const auto keys = ReadKeyFile(HostWork("FBALANCE.K1"), 25, true);
  EXPECT_TRUE(keys.sound()) << keys.Describe();
  EXPECT_TRUE(keys.entries.empty());
}

// Two tournaments whose keys sort next to each other: "abc" (stored in
// lower case, its children's keys upper-cased) and "ABD" after it. Deleting
// the first takes its worksheet items, its TD with the TD's voucher items
// and its balance item, and leaves the second's records and the closed
// OFS table alone.
class DeleteCascade : public TournamentDbTest {
 protected:
  void SetUp() override {
    for (int t = kFtinfo; t <= kFofs; ++t) ASSERT_TRUE(db::OpenTournamentTable(t));
    AddTournament("abc", 1);
    AddTournament("ABD", 2);
    doomed_ = AddFtinfo("abc");
    kept_ = AddFtinfo("ABD");
    db::CloseTournamentTable(kFofs);
  }

  int32_t AddFtinfo(const std::string& name) {
    db::BlankTournamentRecords(kFtinfo);
    Buffer(kFtinfo).Set(44, name);
    return AddRecord(kFtinfo);
  }

  void AddTournament(const std::string& name, int td) {
    for (const char* date : {"01022024", "01012024"}) {
      db::BlankTournamentRecords(kFwksheet);
      Buffer(kFwksheet).Set(10, name);
      Buffer(kFwksheet).Set(6, date);
      AddRecord(kFwksheet);
    }
    db::BlankTournamentRecords(kFinvoice);
    Buffer(kFinvoice).Set(12, name);
    Buffer(kFinvoice).Set(5, Bytes({0, 0, td}));
    AddRecord(kFinvoice);
    for (const char* line : {" 1", " 2"}) {
      db::BlankTournamentRecords(kFinvitem);
      Buffer(kFinvitem).Set(3, Bytes({0, 0, td}));
      Buffer(kFinvitem).Set(8, line);
      AddRecord(kFinvitem);
    }
    for (int table : {kFbalance, kFofs}) {
      db::BlankTournamentRecords(table);
      Buffer(table).Set(8, name);
      AddRecord(table);
    }
  }

  // The keys left in a closed key file, checked for soundness.
  std::vector<std::string> KeysLeft(const std::string& file, int length, bool duplicates) const {
    const auto report = ReadKeyFile(HostWork(file), length, duplicates);
    EXPECT_TRUE(report.sound()) << file << ": " << report.Describe();
    std::vector<std::string> keys;
    for (const KeyEntry& entry : report.entries) keys.push_back(entry.key.substr(0, 3));
    return keys;
  }

  int32_t doomed_ = 0;
  int32_t kept_ = 0;
};

using Texts = std::vector<std::string>;

TEST_F(DeleteCascade, DeletingATournamentDeletesItsItemsAndTheirItemsOnly) {
  db::TournamentRecordNo(kFtinfo) = doomed_;
  db::LastOk = true;
  db::DeleteTournamentRecord(kFtinfo);

  EXPECT_EQ(UsedRecords(kFtinfo), 1);
  EXPECT_EQ(UsedRecords(kFwksheet), 2);
  EXPECT_EQ(UsedRecords(kFinvoice), 1);
  EXPECT_EQ(UsedRecords(kFinvitem), 2);
  EXPECT_EQ(UsedRecords(kFbalance), 1);
  db::CloseTournamentTables();

  const std::string td2 = Bytes({0, 0, 2});
  EXPECT_EQ(KeysLeft("FTINFO.K1", 10, false), (Texts{"ABD"}));
  EXPECT_EQ(KeysLeft("FWKSHEET.K1", 26, true), (Texts{"ABD", "ABD"}));
  EXPECT_EQ(KeysLeft("FINVOICE.K1", 13, false), (Texts{"ABD"}));
  EXPECT_EQ(KeysLeft("FTINFO.K2", 3, false), (Texts{td2}));
  EXPECT_EQ(KeysLeft("FINVITEM.K1", 7, true), (Texts{td2, td2}));
  EXPECT_EQ(KeysLeft("FBALANCE.K1", 25, true), (Texts{"ABD"}));
  EXPECT_EQ(KeysLeft("FOFS.K1", 25, true), (Texts{"ABC", "ABD"})) << "a closed child table is left alone";
  EXPECT_EQ(Int32At(TempDrives::ReadFile(HostWork("FWKSHEET.DAT")), 4), 2) << "two slots on the free chain";
  EXPECT_EQ(Int32At(TempDrives::ReadFile(HostWork("FINVITEM.DAT")), 4), 2);
}

TEST_F(DeleteCascade, ATournamentWithoutCurrentRecordDeletesNothing) {
  db::TournamentRecordNo(kFtinfo) = 0;
  db::LastOk = true;
  db::DeleteTournamentRecord(kFtinfo);
  EXPECT_EQ(UsedRecords(kFtinfo), 2);
  EXPECT_EQ(UsedRecords(kFwksheet), 4);
  db::CloseTournamentTables();
  EXPECT_EQ(Int32At(TempDrives::ReadFile(HostWork("FTINFO.DAT")), 4), 0);
}

// A tournament whose link field lost its length (a damaged record) gives an
// empty prefix, which would match every child: none are deleted.
TEST_F(DeleteCascade, ADamagedLinkFieldDeletesNoChildren) {
  db::TournamentRecordNo(kFtinfo) = kept_;
  db::LastOk = true;
  db::ReadTournamentRecord(kFtinfo);
  Buffer(kFtinfo).SetLength(44, 0);
  db::WriteTournamentRecord(kFtinfo);
  db::DeleteTournamentRecord(kFtinfo);
  EXPECT_EQ(UsedRecords(kFtinfo), 1);
  EXPECT_EQ(UsedRecords(kFwksheet), 4);
  EXPECT_EQ(UsedRecords(kFinvitem), 4);
}

// After a failed step the current record was not read: a delete then frees
// nothing (here its slot was freed by the delete before).
TEST_F(DeleteCascade, DeleteAfterAFailedStepFreesNothing) {
  db::TournamentRecordNo(kFtinfo) = doomed_;
  db::LastOk = true;
  db::DeleteTournamentRecord(kFtinfo);
  db::TournamentRecordNo(kFtinfo) = doomed_;
  db::CurrentTournamentTable = kFtinfo;
  db::LastOk = false;
  db::DeleteTournamentRecord(kFtinfo);
  EXPECT_EQ(UsedRecords(kFtinfo), 1);
  db::CloseTournamentTables();
  EXPECT_EQ(Int32At(TempDrives::ReadFile(HostWork("FTINFO.DAT")), 4), 1) << "one slot on the free chain";
  EXPECT_EQ(Int32At(TempDrives::ReadFile(HostWork("FTINFO.DAT")), 0), doomed_);
}

// An engine error met inside a grandchild's delete (FINVOICE's second key
// file, FTINFO.K2, is damaged), with a reporter that returns: the walks end.
TEST_F(DeleteCascade, AnErrorInsideAChildsDeleteEndsTheWalk) {
  db::CloseTournamentTables();
  std::string keys = TempDrives::ReadFile(HostWork("FTINFO.K2"));
  testing_support::PutInt32At(keys, 8, 99);  // a root page past the file's end
  TempDrives::WriteFile(HostWork("FTINFO.K2"), keys);
  for (int t = kFtinfo; t <= kFbalance; ++t) ASSERT_TRUE(db::OpenTournamentTable(t));
  EXPECT_EXIT(
      {
        alarm(5);  // a walk that never ends is killed
        db::SetErrorReporter([](int32_t, const std::string&) {});
        db::TournamentRecordNo(kFtinfo) = doomed_;
        db::LastOk = true;
        db::DeleteTournamentRecord(kFtinfo);
        _exit(db::FatalError == db::kBadIndexFile ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tournament_test
