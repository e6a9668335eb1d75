// dbtool repair DIR [--tournament | --lookup]: the repair of the suite run
// on the folder without its dialogs, as a confirmed repair offer runs it.
// Every box it shows is printed as one line and answered with Enter; its
// progress is one line on stderr.
// --lookup repairs the folder as the lookup database (PLAYERN and
// PLCHANGE), as REPAIR.EXE does when the lookup database is chosen.
#include <cstdio>

#include "commands.h"
#include "db/player/player_db.h"
#include "db/repair/repair_database.h"
#include "host_folder.h"
#include "progress_line.h"
#include "suite_session.h"

namespace dbtool {

int RepairCommand(const Arguments& args) {
  const std::string option = args.size() == 2 ? args[1] : "";
  if (args.empty() || args.size() > 2 || (args.size() == 2 && option != "--tournament" && option != "--lookup"))
    return kUsage;
  if (!HostFolderExists(args[0])) {
    std::fprintf(stderr, "dbtool: no folder %s\n", args[0].c_str());
    return kUsage;
  }
  // The lookup database is only chosen in tournament mode.
  const std::string folder = StartSuiteSession(args[0], !option.empty());
  if (folder.empty()) return kFaulty;
  db::LookupMode = option == "--lookup";
  db::SetRepairProgressObserver(ShowRepairProgress);
  db::RepairDatabase(false, folder);
  EndProgressLine();
  std::printf("repair finished\n");
  return kSound;
}

}  // namespace dbtool
