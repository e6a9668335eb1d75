// Key texts of the tournament tables built from their buffers, the stamp
// of FBALANCE and FOFS items with its write-back, and the amount part that
// sorts larger amounts first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/temp_drives.h"
#include "db/engine/record_file.h"
#include "db/records/record_layouts.h"
#include "db/tournament/tournament_db.h"
#include "db_records/record_test_record.h"
#include "db_tournament/tournament_fixture.h"
#include "db/records/record_dictionary.h"

namespace tournament_test {
namespace {

using record_testing::Bytes;
using testing_support::TempDrives;

using db::dictionary::kFbalance;
using db::dictionary::kFofs;
// Where the stamp's characters (field 3) lie in a FBALANCE or FOFS record.
constexpr size_t kStampAt = 17;
constexpr size_t kItemSize = 88;

using TournamentKeys = TournamentDbTest;

struct Field {
  int number;
  std::string value;
};

TEST_F(TournamentKeys, EachKeyIsBuiltFromItsFields) {
  struct Case {
    const char* name;
    int table;
    int key;
    std::vector<Field> fields;
    std::string expected;
  };
  const std::string stamp5 = Bytes({0, 0, 0, 5});
  const Case cases[] = {
      {"FTINFO upper-cased", 1, 1, {{44, "abc12"}}, "ABC12     "},
      {"FWKSHEET", 2, 1, {{10, "t1"}, {6, "12312024"}, {13, "ab"}, {5, "xy"}}, "T1        20241231ab  XY  "},
      {"FINVOICE 1", 3, 1, {{12, "td"}, {15, "a1"}}, "TD        a1 "},
      {"FINVITEM", 4, 1, {{3, Bytes({0, 0, 7})}, {6, "12"}, {8, " 3"}}, Bytes({0, 0, 7}) + "12 3"},
      {"FBALANCE category 2 keeps the amount", 5, 1,
       {{8, "t1"}, {2, "B"}, {7, " 2"}, {3, stamp5}, {6, "  250.00"}}, "T1        B 2" + stamp5 + "  250.00"},
      {"FBALANCE category 4 inverts it", 5, 1,
       {{8, "t1"}, {2, "B"}, {7, " 4"}, {3, stamp5}, {6, "  250.00"}}, "T1        B 4" + stamp5 + "   99750"},
      {"FBALANCE category 6 inverts it", 5, 1,
       {{8, "T1"}, {2, "B"}, {7, " 6"}, {3, stamp5}, {6, "   10.00"}}, "T1        B 6" + stamp5 + "   99990"},
      {"FBALANCE category 7 keeps it", 5, 1,
       {{8, "T1"}, {2, "B"}, {7, " 7"}, {3, stamp5}, {6, "   10.00"}}, "T1        B 7" + stamp5 + "   10.00"},
      {"FOFS category 8 inverts it", 6, 1,
       {{8, "T1"}, {2, "O"}, {7, " 8"}, {3, stamp5}, {6, "   10.00"}}, "T1        O 8" + stamp5 + "   99990"},
      {"FOFS category 4 keeps it", 6, 1,
       {{8, "T1"}, {2, "O"}, {7, " 4"}, {3, stamp5}, {6, "   10.00"}}, "T1        O 4" + stamp5 + "   10.00"},
      {"another kind: no stamp, amount as stored", 5, 1,
       {{8, "T1"}, {2, "X"}, {7, " 4"}, {3, Bytes({0, 0, 0, 0})}, {6, "   10.00"}},
       "T1        X 4" + Bytes({0, 0, 0, 0}) + "   10.00"},
      {"TDINFO 1", 7, 1, {{6, "smith"}, {5, "johnathan"}}, "SMITH           johnatha"},
      {"TDINFO 2", 7, 2, {{2, "j123456"}}, "1123456"},
      {"TDINFO 3", 7, 3, {{3, "abc"}}, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::BlankTournamentRecords(c.table);
    for (const Field& f : c.fields) Buffer(c.table).Set(f.number, f.value);
    EXPECT_EQ(db::BuildTournamentKey(c.table, c.key), c.expected);
  }
}

TEST_F(TournamentKeys, FinvoiceKey2StartsWithItsNumber) {
  Buffer(3).Set(5, Bytes({0, 1, 2}));
  EXPECT_EQ(db::BuildTournamentKey(3, 2).substr(0, 3), Bytes({0, 1, 2}));
}

TEST_F(TournamentKeys, AKeyATableDoesNotHaveIsEmpty) {
  const std::pair<int, int> missing[] = {{1, 2}, {2, 3}, {4, 2}, {5, 2}, {6, 3}, {3, 3}, {7, 4}, {1, 0}};
  for (const auto& [table, key] : missing) {
    SCOPED_TRACE(testing::Message() << "table " << table << " key " << key);
    EXPECT_EQ(db::BuildTournamentKey(table, key), "");
  }
}

TEST_F(TournamentKeys, ABalanceItemWithoutStampGetsStamp1WrittenBack) {
  ASSERT_TRUE(db::OpenTournamentTable(kFbalance));
  Buffer(kFbalance).Set(8, "T1");
  const int32_t record = db::AddRecord(db::TournamentDataFile(kFbalance), db::TournamentBuffer(kFbalance).data());
  ASSERT_EQ(record, 1);
  db::TournamentRecordNo(kFbalance) = record;

  const std::string key = db::BuildTournamentKey(kFbalance, 1);
  EXPECT_EQ(key.substr(13, 4), Bytes({0, 0, 0, 1}));
  EXPECT_EQ(db::BuildTournamentKey(kFbalance, 1), key) << "the stamp is kept";
  db::CloseTournamentTables();
  const std::string data = TempDrives::ReadFile(HostWork("FBALANCE.DAT"));
  EXPECT_EQ(data.substr(kItemSize + kStampAt, 4), Bytes({0, 0, 0, 1}));
}

// The stamp goes back to the table whose key is built, never to the other
// item table and never into the header slot.
TEST_F(TournamentKeys, TheStampIsWrittenOnlyToItsOwnTablesStoredRecord) {
  ASSERT_TRUE(db::OpenTournamentTable(kFbalance));
  ASSERT_TRUE(db::OpenTournamentTable(kFofs));
  Buffer(kFbalance).Set(8, "B1");
  Buffer(kFbalance).Set(3, Bytes({0, 0, 0, 9}));
  AddRecord(kFbalance);
  Buffer(kFofs).Set(8, "O1");
  Buffer(kFofs).Set(2, "B");
  const int32_t record = db::AddRecord(db::TournamentDataFile(kFofs), db::TournamentBuffer(kFofs).data());
  db::TournamentRecordNo(kFofs) = record;
  db::BuildTournamentKey(kFofs, 1);

  Buffer(kFofs).Set(3, Bytes({0, 0, 0, 0}));
  db::TournamentRecordNo(kFofs) = 0;
  db::BuildTournamentKey(kFofs, 1);
  db::CloseTournamentTables();

  const std::string balance = TempDrives::ReadFile(HostWork("FBALANCE.DAT"));
  const std::string ofs = TempDrives::ReadFile(HostWork("FOFS.DAT"));
  EXPECT_EQ(balance.substr(kItemSize + kStampAt, 4), Bytes({0, 0, 0, 9}));
  EXPECT_EQ(ofs.substr(kItemSize + kStampAt, 4), Bytes({0, 0, 0, 1}));
  EXPECT_EQ(ofs.size(), 2 * kItemSize);
  EXPECT_EQ(ofs.substr(20, kItemSize - 20), std::string(kItemSize - 20, '\0')) << "the header slot is untouched";
}

}  // namespace
}  // namespace tournament_test
