// Clean database state for tests.
#include "common/database_state.h"

#include <gtest/gtest.h>

#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/tournament/tournament_db.h"
#include "errors/repair_offer.h"
#include "support/exit_chain.h"

namespace testing_support {

void ResetDatabaseState() {
  db::PlayerDbFolderFixed = false;
  db::PlayerDbFolder.clear();
  db::LookupMode = false;
  db::RepairMode = false;
  db::LastOpenedTable = 0;
  db::LookupStamp = 0;
  db::ResetPlayerRecords();
  db::ClubList = {};
  db::ClubListFolder.clear();
  db::ResetTournamentDatabase();
  support::ExitProcedure = nullptr;
  errors::ReopenRepairOffer();
}

void FailOnEngineReport(int32_t code, const std::string& file_name) {
  ADD_FAILURE() << "engine reported error " << code << " on " << file_name;
}

}  // namespace testing_support
