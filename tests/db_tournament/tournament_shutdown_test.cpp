// The tournament database's shutdown hook: installed after the player
// database's, it runs first at program end, puts the previous hook back and
// closes every open table, writing its headers.
#include <gtest/gtest.h>

#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/tournament/tournament_db.h"
#include "db_tournament/tournament_fixture.h"
#include "support/exit_chain.h"

namespace tournament_test {
namespace {

// What a hook between the two databases' hooks saw when it ran.
bool between_ran = false;
bool tournament_closed_then = false;
bool player_open_then = false;
support::ExitHook before_between = nullptr;

void Between() {
  support::ExitProcedure = before_between;
  between_ran = true;
  tournament_closed_then = !db::TournamentTableOpen(1) && !db::TournamentTableOpen(7);
  player_open_then = db::TableOpen(3);
}

class ShutdownHook : public TournamentDbTest {
 protected:
  ~ShutdownHook() override {
    db::CloseAllPlayerTables();
    db::ResetPlayerRecords();
  }
};

TEST_F(ShutdownHook, RunsBeforeThePlayerDatabasesAndClosesEveryTable) {
  between_ran = false;
  db::InstallPlayerDbShutdownHook();
  before_between = support::ExitProcedure;
  support::ExitProcedure = Between;
  db::InstallTournamentDbShutdownHook();
  ASSERT_TRUE(db::OpenPlayerTable(3));
  ASSERT_TRUE(db::OpenTournamentTable(1));
  ASSERT_TRUE(db::OpenTournamentTable(7));
  AddRecord(7);
  db::LastOk = true;
  db::DeleteTournamentRecord(7);
  EXPECT_EQ(db::PeekHeaderInt(Player("TDINFO.DAT"), 4), 0) << "the free count reaches the file at close";

  support::RunExitChain();

  EXPECT_TRUE(between_ran);
  EXPECT_TRUE(tournament_closed_then);
  EXPECT_TRUE(player_open_then) << "the player database's hook runs after the tournament's";
  EXPECT_FALSE(db::TableOpen(3));
  EXPECT_EQ(db::PeekHeaderInt(Player("TDINFO.DAT"), 4), 1);
  EXPECT_EQ(support::ExitProcedure, nullptr);
}

}  // namespace
}  // namespace tournament_test
