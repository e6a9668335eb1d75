// The shutdown hook in the program's exit chain: it puts the previous hook
// back and closes every table still open, writing their headers.
#include <gtest/gtest.h>

#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db_player/player_db_fixture.h"
#include "support/exit_chain.h"

namespace player_test {
namespace {

using testing_support::TempDrives;

// What the hook installed before the player database's saw when it ran.
bool earlier_hook_ran = false;
bool tables_closed_before_earlier_hook = false;

void EarlierHook() {
  earlier_hook_ran = true;
  tables_closed_before_earlier_hook = !db::TableOpen(3) && !db::TableOpen(7);
}

using ShutdownHook = PlayerDbTest;

TEST_F(ShutdownHook, ClosesTheOpenTablesAndHandsOnToThePreviousHook) {
  earlier_hook_ran = false;
  support::ExitProcedure = EarlierHook;
  db::InstallPlayerDbShutdownHook();
  ASSERT_TRUE(db::OpenPlayerTable(3));
  ASSERT_TRUE(db::OpenPlayerTable(7));
  db::AddCurrentRecord(7);
  db::DeleteCurrentRecord(7);
  EXPECT_EQ(db::PeekHeaderInt(Work("ATTEND.DAT"), 4), 0) << "the free count reaches the file at close";

  support::RunExitChain();

  EXPECT_FALSE(db::TableOpen(3));
  EXPECT_FALSE(db::TableOpen(7));
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBOPEN")));
  EXPECT_EQ(db::PeekHeaderInt(Work("ATTEND.DAT"), 4), 1);
  EXPECT_TRUE(earlier_hook_ran);
  EXPECT_TRUE(tables_closed_before_earlier_hook);
  EXPECT_EQ(support::ExitProcedure, nullptr);
}

TEST_F(ShutdownHook, FindsNothingToCloseInAnOrdinaryRun) {
  db::InstallPlayerDbShutdownHook();
  support::RunExitChain();
  EXPECT_FALSE(TempDrives::Exists(HostWork("DBOPEN")));
  EXPECT_EQ(support::ExitProcedure, nullptr);
}

}  // namespace
}  // namespace player_test
