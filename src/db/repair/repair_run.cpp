// The repair run: which database and tables, confirmation, repair mode,
// counting for the progress window, the tables in turn, the club list, the
// closing notices, and the return to normal mode.
#include <algorithm>
#include <cstdint>
#include <string>

#include "db/engine/engine_state.h"
#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db/player/player_tables.h"
#include "db/repair/repair_catalogue.h"
#include "db/repair/repair_database.h"
#include "db/repair/repair_target.h"
#include "db/repair/table_repair.h"
#include "db/records/record_dictionary.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"
#include "dialogs/Progress.h"
#include "dialogs/VListBox.h"
#include "dialogs/YesNoBoxU.h"
#include "errors/error_handler.h"
#include "errors/repair_offer.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/conversions.h"
#include "support/paths.h"
#include "support/suite_config.h"

namespace db {
namespace {

namespace d = dictionary;

constexpr uint8_t kCentre = 6;
constexpr int16_t kConfirmHelp = 67;
constexpr size_t kMaxItemText = 61;
constexpr size_t kMaxProgressText = 53;
constexpr size_t kMaxMarkerPath = 45;
constexpr int kUsedCountOffset = 20;
constexpr int kWorkingDatabase = 1;

RepairProgressObserver progress_observer = nullptr;
constexpr int kLookupDatabase = 2;

const support::SuiteConfigRecord& Config() { return support::SuiteConfig; }

bool Exists(const std::string& path) {
  const bool exists = platform::FileExists(path);
  platform::TakeIoResult();
  return exists;
}

// 1 the working database, 2 the lookup database, 0 cancelled.
int ChooseDatabase() {
  const std::string items[2] = {("Working Data Base in " + Config().WorkDir()).substr(0, kMaxItemText),
                                ("Lookup Data Base in  " + Config().PlayerDir()).substr(0, kMaxItemText)};
  dialogs::ListItemKind = 2;
  return dialogs::SelectFromList(2, 1, "Data Base to repair (reindex) ", dialogs::ListItems(items), kCentre, 0, 0);
}

void Confirm() {
  bool cancelled = false;
  if (!dialogs::YesNoBox(cancelled, true, "Confirm repair damaged Data Base (Reindex)", kConfirmHelp, kCentre))
    errors::StopProgram();
}

// Settings of one run: the tables, and where the databases are.
struct RunPlan {
  repair::RepairSets sets;
  bool folder_fixed = false;
  std::string folder;  // the working database's folder, normalised
};

// The data file of a player table, where the open will look for it.
std::string PlayerPath(int table) { return PlayerTableFolder(table) + std::string(PlayerTable(table).data_file); }

bool InRun(const RunPlan& plan, int table) {
  return plan.sets.repair[table] || (plan.sets.optional[table] && Exists(PlayerPath(table)));
}

std::string TournamentPath(int table) {
  return TournamentTableFolder(table) + std::string(TournamentTable(table).data_file);
}

// The tournament tables are repaired in tournament mode when FTINFO.DAT is
// there, each only when its own data file is.
bool TournamentTablesInRun() {
  return !LookupMode && Config().UseTournamentDb() && Exists(TournamentPath(d::kFtinfo));
}

// A damaged free count makes any used-record count, a negative one too:
// those count as none, and the sum stops at the largest int32.
int64_t UsedRecords(const std::string& path) { return std::max(0, PeekHeaderInt(path, kUsedCountOffset)); }

int32_t CountRecords(const RunPlan& plan) {
  int64_t total = 0;
  for (int t = 1; t <= kPlayerTableCount; ++t) {
    if (InRun(plan, t)) total += UsedRecords(PlayerPath(t));
  }
  if (TournamentTablesInRun()) {
    for (int t = 1; t <= kTournamentTableCount; ++t) {
      if (Exists(TournamentPath(t))) total += UsedRecords(TournamentPath(t));
    }
  }
  return int32_t(std::min<int64_t>(total, INT32_MAX));
}

// The folder the progress window names and whose drive must have room.
std::string ShownFolder(const RunPlan& plan) {
  if (plan.folder_fixed) return plan.folder;
  return LookupMode ? Config().PlayerDir() : Config().WorkDir();
}

void EnterRepairMode(const RunPlan& plan) {
  // An error met from here on ends the program without offering the repair
  // that is running.
  errors::WithdrawRepairOffer();
  TournamentDbFolder = plan.folder;
  if (plan.folder_fixed) {
    PlayerDbFolderFixed = true;
    TournamentDbFolderFixed = true;
    ClubListFolder = plan.folder;
  }
  PlayerDbFolder = plan.folder;
  RepairMode = true;
  TournamentRepairMode = true;
  AdoptComputedSize = true;
  SyncAtClose = true;
}

void LeaveRepairMode(bool lookup_before) {
  RepairMode = false;
  TournamentRepairMode = false;
  AdoptComputedSize = false;
  SyncAtClose = false;
  PlayerDbFolderFixed = false;
  TournamentDbFolderFixed = false;
  ClubListFolder.clear();
  LookupMode = lookup_before;
}

void RepairTables(const RunPlan& plan, repair::RepairRun& run) {
  for (int t = 1; t <= kPlayerTableCount; ++t) {
    if (InRun(plan, t)) repair::RepairTable(repair::PlayerTarget(), t, run);
  }
  if (!TournamentTablesInRun()) return;
  for (int t = 1; t <= kTournamentTableCount; ++t) {
    if (Exists(TournamentPath(t))) repair::RepairTable(repair::TournamentTarget(), t, run);
  }
}

void DeleteBadMarker() {
  const std::string path = MarkerPath(kBadMarker).substr(0, kMaxMarkerPath);
  if (Exists(path)) platform::DeleteFile(path);
  platform::TakeIoResult();
}

}  // namespace

void RepairDatabase(bool interactive, const std::string& folder) {
  const bool lookup_before = LookupMode;
  RunPlan plan;
  if (Config().UseTournamentDb()) {
    const int choice = interactive ? ChooseDatabase() : kWorkingDatabase;
    if (choice == 0) return;
    if (choice == kLookupDatabase) LookupMode = true;
    plan.sets = LookupMode ? repair::LookupSets() : repair::TournamentWorkingSets();
  } else {
    plan.sets = repair::ClubSets();
  }
  plan.folder_fixed = !support::IsBlank(folder);
  plan.folder = support::NormalizeDir(plan.folder_fixed ? folder : Config().WorkDir());
  if (interactive) Confirm();
  EnterRepairMode(plan);

  repair::RepairRun run;
  run.total = CountRecords(plan);
  run.observer = progress_observer;
  dialogs::OpenProgress(("Data Base in " + ShownFolder(plan)).substr(0, kMaxProgressText), "Repair Data Base", false);
  LoadClubList();
  run.drive = ShownFolder(plan).substr(0, 2);
  RepairTables(plan, run);
  dialogs::CloseProgress(false);

  if (LastOpenedTable > 1) SaveClubList();
  if (LastOpenedTable > 1 && run.damaged_found)
    dialogs::OkBox("Damaged records were found and deleted.  Some players\ror other information may be missing "
                   "from the data base.",
                   kCentre, 0);
  if (interactive) dialogs::OkBox("Data Base reindex (repair) completed.", kCentre, 0);
  LeaveRepairMode(lookup_before);
  DeleteBadMarker();
}

void SetRepairProgressObserver(RepairProgressObserver observer) { progress_observer = observer; }

void InstallRepairOffer() {
  errors::SetRepairHandler([] { RepairDatabase(false, ""); });
}

}  // namespace db
