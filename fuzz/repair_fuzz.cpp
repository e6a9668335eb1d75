// Fuzz target: the repair of a club database one of whose data files holds
// arbitrary bytes (header, free chain, records, length bytes). The repair
// must end without a crash or a hang, either with an error report (the
// engine then stops) or with a data file of whole slots and no temporary
// file left behind.
//
// Input: byte 0 picks the damaged table of the club set, byte 1 the format
// level; the rest is that table's data file, whose format version is made 0
// (a file asking for a newer program ends the program, which is no finding).
// The other tables are missing and are made empty by the repair.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "db/engine/engine_state.h"
#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/repair/repair_database.h"
#include "db/tournament/tournament_db.h"
#include "platform/posix/dos_paths.h"
#include "support/suite_config.h"

namespace {

constexpr int kClubTables[] = {1, 2, 5, 6, 7, 8, 9};

bool reported = false;
void Remember(int32_t, const std::string&) { reported = true; }

void FreshState(const std::string& root) {
  db::ResetEngineState();
  db::SetErrorReporter(Remember);
  reported = false;
  db::PlayerDbFolderFixed = false;
  db::PlayerDbFolder.clear();
  db::LookupMode = false;
  db::RepairMode = false;
  db::LastOpenedTable = 0;
  db::ResetPlayerRecords();
  db::ClubList = {};
  db::ClubListFolder.clear();
  db::ResetTournamentDatabase();
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root + "/DB");
  platform::posix::SetDrives({{'C', root}});
}

// The repair writes every file it closes through to the disk: in memory
// (tmpfs, where that costs nothing) a run takes a hundredth of the time.
std::string ScratchFolder() {
  const bool in_memory = std::filesystem::is_directory("/dev/shm");
  return (in_memory ? "/dev/shm" : "/tmp") + std::string("/tm-repair-fuzz-") + std::to_string(getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string root = ScratchFolder();
  FreshState(root);
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, "C:\\DB");
  support::SuiteConfig.bytes[support::config_layout::kDbSizeClass] = uint8_t(data[1] % 3);
  const int table = kClubTables[data[0] % std::size(kClubTables)];
  const std::string name(db::PlayerTable(table).data_file);
  std::string file(reinterpret_cast<const char*>(data + 2), size - 2);
  constexpr size_t kVersionWord = 14;
  for (size_t i = kVersionWord; i < kVersionWord + 2 && i < file.size(); ++i) file[i] = '\0';
  std::ofstream(root + "/DB/" + name, std::ios::binary).write(file.data(), std::streamsize(file.size()));

  db::RepairDatabase(false, "");

  if (!reported) {
    const auto bytes = std::filesystem::file_size(root + "/DB/" + name);
    std::ifstream in(root + "/DB/" + name, std::ios::binary);
    char header[20] = {};
    in.read(header, 20);
    const int32_t slot = int32_t(uint8_t(header[16]) | uint8_t(header[17]) << 8 | uint8_t(header[18]) << 16 |
                                 uint32_t(uint8_t(header[19])) << 24);
    if (slot <= 0 || bytes % uint64_t(slot) != 0) std::abort();
    if (std::filesystem::exists(root + "/DB/" + name.substr(0, name.find('.')) + ".TMP")) std::abort();
  }
  db::CloseAllPlayerTables();
  db::ResetEngineState();
  std::filesystem::remove_all(root);
  return 0;
}
