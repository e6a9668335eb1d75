// The links between the tournament tables: the children's key prefix, the
// open parent, whether a child's current record belongs to its parent's,
// and blanking through the open tables below a table.
#include <gtest/gtest.h>

#include <string>

#include "db/engine/engine_state.h"
#include "db/tournament/tournament_db.h"
#include "db_records/record_test_record.h"
#include "db_tournament/tournament_fixture.h"
#include "db/records/record_dictionary.h"

namespace tournament_test {
namespace {

using record_testing::Bytes;

using db::dictionary::kFtinfo;
using db::dictionary::kFwksheet;
using db::dictionary::kFinvoice;
using db::dictionary::kFinvitem;
using db::dictionary::kTdinfo;

using TournamentLinks = TournamentDbTest;

TEST_F(TournamentLinks, TheParentKeyPrefixIsTheParentsLinkField) {
  Buffer(kFtinfo).Set(44, "abc");
  Buffer(kFinvoice).Set(5, Bytes({0, 0, 9}));
  struct Case {
    int child;
    int parent;
    std::string prefix;
  };
  const Case cases[] = {
      {2, 1, "ABC       "}, {3, 1, "ABC       "}, {5, 1, "ABC       "}, {6, 1, "ABC       "},
      {4, 3, Bytes({0, 0, 9})}, {4, 1, ""}, {1, 2, ""}, {7, 1, ""}, {3, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "child " << c.child << " parent " << c.parent);
    EXPECT_EQ(db::ParentKeyPrefix(c.child, c.parent), c.prefix);
  }
}

TEST_F(TournamentLinks, TheParentTableIsTheFirstOpenParent) {
  for (int t = 1; t <= 7; ++t) EXPECT_EQ(db::ParentTable(t), 0) << t;
  ASSERT_TRUE(db::OpenTournamentTable(kFinvoice));
  EXPECT_EQ(db::ParentTable(kFinvitem), kFinvoice);
  EXPECT_EQ(db::ParentTable(kFinvoice), 0) << "FTINFO is closed";
  ASSERT_TRUE(db::OpenTournamentTable(kFtinfo));
  const int expected[] = {0, 0, 1, 1, 3, 1, 1, 0};
  for (int t = 1; t <= 7; ++t) EXPECT_EQ(db::ParentTable(t), expected[t]) << t;
}

TEST_F(TournamentLinks, AChildMatchesTheParentsCurrentRecordByItsLinkField) {
  ASSERT_TRUE(db::OpenTournamentTable(kFtinfo));
  ASSERT_TRUE(db::OpenTournamentTable(kFwksheet));
  EXPECT_FALSE(db::MatchesParent(kFwksheet)) << "no records";
  Buffer(kFtinfo).Set(44, "T1");
  AddRecord(kFtinfo);
  Buffer(kFwksheet).Set(10, "T1");
  AddRecord(kFwksheet);
  EXPECT_TRUE(db::MatchesParent(kFwksheet));
  Buffer(kFwksheet).Set(10, "T2");
  EXPECT_FALSE(db::MatchesParent(kFwksheet));
  Buffer(kFwksheet).Set(10, "T1");
  Buffer(kFwksheet).SetLength(10, 2);
  EXPECT_FALSE(db::MatchesParent(kFwksheet)) << "the length byte counts";
  Buffer(kFwksheet).Set(10, "T1");
  db::TournamentHasCurrent(kFtinfo) = false;
  EXPECT_FALSE(db::MatchesParent(kFwksheet)) << "the parent has no current record";
}

TEST_F(TournamentLinks, ATableWithoutOpenParentMatchesWhenItHasRecords) {
  ASSERT_TRUE(db::OpenTournamentTable(kTdinfo));
  EXPECT_FALSE(db::MatchesParent(kTdinfo));
  AddRecord(kTdinfo);
  EXPECT_TRUE(db::MatchesParent(kTdinfo));
}

// The tables below FTINFO are those whose first open parent it is: with
// FINVOICE closed, FINVITEM is not among them.
TEST_F(TournamentLinks, BlankingATableBlanksTheTablesBelowIt) {
  ASSERT_TRUE(db::OpenTournamentTable(kFtinfo));
  const int widths[] = {0, 10, 10, 10, 20, 10, 10, 16};
  const int fields[] = {0, 44, 10, 12, 1, 8, 8, 6};
  for (int t = 1; t <= 7; ++t) Buffer(t).Set(fields[t], "x");
  db::BlankTournamentRecords(kFtinfo);
  const bool blanked[] = {false, true, true, true, false, true, true, false};
  for (int t = 1; t <= 7; ++t) {
    SCOPED_TRACE(t);
    const std::string expected = blanked[t] ? std::string(static_cast<size_t>(widths[t]), ' ')
                                            : "x" + std::string(static_cast<size_t>(widths[t] - 1), ' ');
    EXPECT_EQ(Buffer(t).Value(fields[t]), expected);
  }
  ASSERT_TRUE(db::OpenTournamentTable(kFinvoice));
  Buffer(kFinvitem).Set(1, "x");
  db::BlankTournamentRecords(kFtinfo);
  EXPECT_EQ(Buffer(kFinvitem).Value(1), std::string(20, ' ')) << "below FINVOICE, now open";
}

}  // namespace
}  // namespace tournament_test
