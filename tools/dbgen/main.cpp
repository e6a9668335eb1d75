// dbgen: writes a sample player database into a folder, for tests,
// benchmarks and trying out the repair.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/engine/engine_state.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "platform/file_system.h"
#include "support/paths.h"

namespace {

const char kUsage[] =
    "usage: dbgen FOLDER PLAYERS [--older] [--seed N]\n"
    "Writes the player tables 1 to 10 (PLAYERN.DAT ... OARANK.DAT with their key\n"
    "files) into FOLDER (made when missing), replacing any there, with PLAYERS\n"
    "players, their groups, attendance, percentages and rankings, three clubs\n"
    "with their games and sanctions and two tournaments with their events.\n"
    "  --older   write PLAYERN, TOURNEV, CLUBDEF, CLUBGAME, ATTEND and OARANK in\n"
    "            their oldest, shortest formats (opened only by the repair)\n"
    "  --seed N  the seed of the random contents (default 1)\n";

[[noreturn]] void Usage() {
  std::fputs(kUsage, stderr);
  std::exit(2);
}

void ReportAndExit(int32_t code, const std::string& file_name) {
  std::fprintf(stderr, "dbgen: error %d on %s\n", static_cast<int>(code), file_name.c_str());
  std::exit(1);
}

bool ParseCount(const std::string& text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || parsed < 0 || parsed > 1000000) return false;
  value = static_cast<int>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Usage();
  db::SampleDatabaseOptions options;
  options.folder = support::AddBackslash(argv[1]);
  if (!ParseCount(argv[2], options.players)) Usage();
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    int seed = 0;
    if (arg == "--older") {
      options.older_formats = true;
    } else if (arg == "--seed" && i + 1 < argc && ParseCount(argv[i + 1], seed)) {
      options.seed = static_cast<uint32_t>(seed);
      ++i;
    } else {
      Usage();
    }
  }
  if (!support::DirExists(options.folder.substr(0, options.folder.size() - 1)) && !platform::CreateDir(options.folder)) {
    std::fprintf(stderr, "dbgen: cannot make the folder %s\n", argv[1]);
    return 1;
  }
  db::SetErrorReporter(ReportAndExit);
  const db::SampleCounts counts = db::GenerateSampleDatabase(options);
  for (int t = 1; t < static_cast<int>(counts.size()); ++t) {
    if (counts[t] > 0)
      std::printf("%-12s %d records\n", std::string(db::PlayerTable(t).data_file).c_str(), counts[t]);
  }
  return 0;
}
