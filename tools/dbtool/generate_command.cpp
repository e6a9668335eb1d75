// dbtool generate DIR PLAYERS [--older] [--tournament] [--seed N]: a sample
// player database, and on request a sample tournament database beside it
// (TDINFO in the same folder), written by the suite's own generators.
#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "db/tournament/sample_tournament.h"
#include "db/tournament/tournament_tables.h"
#include "host_folder.h"
#include "suite_session.h"

namespace dbtool {
namespace {

// Upper bound for PLAYERS; because it is far below INT_MAX, Parse can narrow the parsed long into
// request.players without loss.
constexpr long kMaxPlayers = 1000000;

// Accepts only a whole decimal number from 0 to limit. strtol must consume every character, so
// "12x" fails at *end. An empty text leaves end at the start with value 0 and is rejected only by
// the empty test. A number too large for long saturates to LONG_MAX or LONG_MIN and so fails the
// range test.
bool ParseCount(const std::string& text, long limit, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= 0 && value <= limit;
}

// seed stays 1 when no --seed is given, so two runs without it produce the same sample.
struct GenerateRequest {
  std::string folder;
  int players = 0;
  bool older = false;
  bool tournament = false;
  uint32_t seed = 1;
};

// args[0] is the folder and args[1] the player count; the flags after them may come in any order.
// An unknown word, or a --seed without a valid number after it, makes the whole command a usage
// error. Example: "out 500 --seed 7 --tournament" gives players 500, seed 7 and tournament true.
bool Parse(const Arguments& args, GenerateRequest& request) {
  long value = 0;
  if (args.size() < 2 || !ParseCount(args[1], kMaxPlayers, value)) return false;
  request.folder = args[0];
  request.players = int(value);
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--older") {
      request.older = true;
    } else if (args[i] == "--tournament") {
      request.tournament = true;
    } else if (args[i] == "--seed" && i + 1 < args.size() && ParseCount(args[i + 1], 0x7fffffff, value)) {
      request.seed = uint32_t(value);
      // Steps past the seed value just consumed, so it is not read as a flag.
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// Tables that got no records print no line; the file name is padded to 13 columns so the counts
// line up.
void PrintCount(std::string_view data_file, int count) {
  if (count > 0) std::printf("%-13s %d records\n", std::string(data_file).c_str(), count);
}

}  // namespace

// kUsage makes main print the usage text; kFaulty covers a folder that cannot be made or a suite
// session that does not start.
int GenerateCommand(const Arguments& args) {
  GenerateRequest request;
  if (!Parse(args, request)) return kUsage;
  if (!MakeHostFolder(request.folder)) {
    std::fprintf(stderr, "dbtool: cannot make the folder %s\n", request.folder.c_str());
    return kFaulty;
  }
  // An empty result means the session could not be started on this folder.
  const std::string folder = StartSuiteSession(request.folder, request.tournament);
  if (folder.empty()) return kFaulty;
  db::SampleDatabaseOptions players;
  players.folder = folder;
  players.players = request.players;
  players.older_formats = request.older;
  players.seed = request.seed;
  const db::SampleCounts counts = db::GenerateSampleDatabase(players);
  // The counts are indexed by table number from 1, so index 0 is never printed.
  for (int t = 1; t <= db::kPlayerTableCount; ++t) PrintCount(db::PlayerTable(t).data_file, counts[size_t(t)]);
  if (!request.tournament) return kSound;
  db::SampleTournamentOptions tournament;
  tournament.folder = folder;
  // The tournament sample is generated against the player database just written into the same
  // folder.
  tournament.player_folder = folder;
  tournament.seed = request.seed;
  const db::SampleTournamentCounts tournament_counts = db::GenerateSampleTournament(tournament);
  for (int t = 1; t <= db::kTournamentTableCount; ++t)
    PrintCount(db::TournamentTable(t).data_file, tournament_counts[size_t(t)]);
  return kSound;
}

}  // namespace dbtool
