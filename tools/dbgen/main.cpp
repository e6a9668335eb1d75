// dbgen: writes a sample player database, and on request a sample
// tournament database beside it, into a folder, for tests, benchmarks and
// trying out the repair.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/engine/engine_state.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "db/tournament/sample_tournament.h"
#include "db/tournament/tournament_tables.h"
#include "platform/file_system.h"
#include "support/paths.h"

namespace {

const char kUsage[] =
    "usage: dbgen FOLDER PLAYERS [--older] [--tournament] [--seed N]\n"
    "Writes the player tables 1 to 10 (PLAYERN.DAT ... OARANK.DAT with their key\n"
    "files) into FOLDER (made when missing), replacing any there, with PLAYERS\n"
    "players, their groups, attendance, percentages and rankings, three clubs\n"
    "with their games and sanctions and two tournaments with their events.\n"
    "  --older   write PLAYERN, TOURNEV, CLUBDEF, CLUBGAME, ATTEND and OARANK in\n"
    "            their oldest, shortest formats (opened only by the repair)\n"
    "  --tournament  also write the tournament tables 1 to 7 (FTINFO.DAT ...\n"
    "            TDINFO.DAT with their key files) into FOLDER: directors, and two\n"
    "            tournaments with worksheet lines, vouchers and their items,\n"
    "            balance and OFS items; FOLDER and its final separator must\n"
    "            fit in 40 characters (the player folder setting)\n"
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

// TDINFO goes to the player folder, which the configuration holds in at
// most 40 characters.
constexpr size_t kMaxPlayerFolder = 40;

void WriteTournament(const db::SampleDatabaseOptions& player_options) {
  db::SampleTournamentOptions options;
  options.folder = player_options.folder;
  options.player_folder = player_options.folder;
  options.seed = player_options.seed;
  const db::SampleTournamentCounts counts = db::GenerateSampleTournament(options);
  for (int t = 1; t < static_cast<int>(counts.size()); ++t)
    std::printf("%-12s %d records\n", std::string(db::TournamentTable(t).data_file).c_str(), counts[t]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) Usage();
  db::SampleDatabaseOptions options;
  bool tournament = false;
  options.folder = support::AddBackslash(argv[1]);
  if (!ParseCount(argv[2], options.players)) Usage();
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    int seed = 0;
    if (arg == "--older") {
      options.older_formats = true;
    } else if (arg == "--tournament") {
      tournament = true;
    } else if (arg == "--seed" && i + 1 < argc && ParseCount(argv[i + 1], seed)) {
      options.seed = static_cast<uint32_t>(seed);
      ++i;
    } else {
      Usage();
    }
  }
  if (tournament && options.folder.size() > kMaxPlayerFolder) {
    std::fprintf(stderr, "dbgen: the folder %s is too long for the tournament tables\n", argv[1]);
    return 1;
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
  if (tournament) WriteTournament(options);
  return 0;
}
