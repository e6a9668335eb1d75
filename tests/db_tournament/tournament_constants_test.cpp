// The texts and tables the tournament screens use.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "db/tournament/tournament_constants.h"
#include "db/tournament/tournament_tables.h"

namespace {

TEST(TournamentConstants, DeleteWarningsNameTheLinkedTable) {
  EXPECT_EQ(db::DeleteWarnings[0].linked_table, 2);
  EXPECT_EQ(db::DeleteWarnings[0].message, "Worksheet items are connected to this tournament.");
  EXPECT_EQ(db::DeleteWarnings[2].linked_table, 4);
  EXPECT_EQ(db::DeleteWarnings[2].message, "Voucher items are connected to this TD.");
  for (size_t t : {1u, 3u, 4u, 5u, 6u}) {
    EXPECT_EQ(db::DeleteWarnings[t].linked_table, 0) << t;
    EXPECT_TRUE(db::DeleteWarnings[t].message.empty()) << t;
  }
}

TEST(TournamentConstants, EachExpenseTypeHasItsNumberedSubtypes) {
  const size_t counts[] = {7, 4, 2, 4, 2, 0, 2};
  for (size_t type = 0; type < db::ExpenseTypes.size(); ++type) {
    SCOPED_TRACE(db::ExpenseTypes[type]);
    EXPECT_EQ(db::ExpenseTypes[type][0], static_cast<char>('1' + type));
    for (size_t sub = 0; sub < db::kMaxExpenseSubtypes; ++sub) {
      const std::string_view text = db::ExpenseSubtypes[type][sub];
      if (sub < counts[type]) {
        EXPECT_EQ(text.substr(0, 2), std::string(1, static_cast<char>('1' + sub)) + " ");
      } else {
        EXPECT_TRUE(text.empty());
      }
    }
  }
  EXPECT_EQ(db::ExpenseSubtypes[4][0], "1 CPTR (not on voucher)");
  EXPECT_EQ(db::BalanceCategories[5], "6 Spon Chk to DRIM");
}

TEST(TournamentCatalogue, TheLinkMatrixHoldsOnlyTheFiveLinks) {
  int links = 0;
  for (int child = 1; child <= db::kTournamentTableCount; ++child) {
    for (int parent = 1; parent <= db::kTournamentTableCount; ++parent) {
      if (db::TournamentLinkKey(child, parent) > 0) ++links;
    }
  }
  EXPECT_EQ(links, 5);
  EXPECT_EQ(db::TournamentLinkKey(4, 3), 1);
  EXPECT_EQ(db::TournamentTable(3).keys[1].file, "FTINFO.K2");
  EXPECT_EQ(db::TournamentTable(7).words[1], "TD info");
}

}  // namespace
