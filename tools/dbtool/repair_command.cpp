// dbtool repair DIR [--tournament]: the repair of the suite run on the
// folder without its dialogs, as a confirmed repair offer runs it. Every box
// it shows is printed as one line and answered with Enter.
#include <cstdio>

#include "commands.h"
#include "db/repair/repair_database.h"
#include "host_folder.h"
#include "suite_session.h"

namespace dbtool {

int RepairCommand(const Arguments& args) {
  if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--tournament")) return kUsage;
  if (!HostFolderExists(args[0])) {
    std::fprintf(stderr, "dbtool: no folder %s\n", args[0].c_str());
    return kUsage;
  }
  const std::string folder = StartSuiteSession(args[0], args.size() == 2);
  if (folder.empty()) return kFaulty;
  db::RepairDatabase(false, folder);
  std::printf("repair finished\n");
  return kSound;
}

}  // namespace dbtool
