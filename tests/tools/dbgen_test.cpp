// dbgen, run as a program: --tournament writes the seven tournament tables
// beside the player tables (TDINFO too), each key file sound with one entry
// per record printed; without it no tournament table appears; a folder too
// long for the player folder setting is refused before anything is written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "common/key_file_reader.h"
#include "common/temp_drives.h"
#include "common/tool_run.h"
#include "db/tournament/tournament_tables.h"

namespace fs = std::filesystem;
using testing_support::BuiltToolPath;
using testing_support::RunTool;
using testing_support::TempDrives;
using testing_support::ToolRun;

namespace {

class DbgenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool_ = BuiltToolPath("dbgen");
    if (tool_.empty()) FAIL() << "dbgen is not built beside this test program";
  }
  std::string Path(const std::string& relative) const { return drives_.root() + "/" + relative; }
  ToolRun Dbgen(const std::string& arguments) { return RunTool(tool_, arguments, drives_.root()); }
  // "NAME.DAT   n records" lines, by file name.
  static std::map<std::string, int> Counts(const std::string& out) {
    std::map<std::string, int> counts;
    std::istringstream lines(out);
    std::string name, word;
    int count = 0;
    while (lines >> name >> count >> word) counts[name] = count;
    return counts;
  }

  TempDrives drives_{""};
  std::string tool_;
};

TEST_F(DbgenTest, TournamentTablesGoBesideThePlayerTables) {
  const ToolRun run = Dbgen("'" + Path("db") + "' 30 --tournament --seed 4");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::map<std::string, int> counts = Counts(run.out);
  EXPECT_EQ(counts.size(), 17u) << run.out;
  EXPECT_EQ(counts.at("PLAYERN.DAT"), 30);
  for (int t = 1; t <= db::kTournamentTableCount; ++t) {
    const db::TournamentTableDef& def = db::TournamentTable(t);
    const std::string data(def.data_file);
    SCOPED_TRACE(data);
    ASSERT_TRUE(counts.contains(data));
    EXPECT_GT(counts.at(data), 0);
    EXPECT_TRUE(fs::exists(Path("db/" + data)));
    for (int k = 0; k < def.key_count; ++k) {
      const db::TournamentKeyDef& key = def.keys[static_cast<size_t>(k)];
      const auto report = testing_support::ReadKeyFile(Path("db/" + std::string(key.file)), key.length, key.duplicates);
      EXPECT_TRUE(report.sound()) << key.file << "\n" << report.Describe();
      EXPECT_EQ(static_cast<int>(report.entries.size()), counts.at(data)) << key.file;
    }
  }
}

TEST_F(DbgenTest, WithoutTheOptionNoTournamentTableIsWritten) {
  const ToolRun run = Dbgen("'" + Path("db") + "' 10");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Counts(run.out).size(), 10u) << run.out;
  EXPECT_TRUE(fs::exists(Path("db/PLAYERN.DAT")));
  EXPECT_FALSE(fs::exists(Path("db/FTINFO.DAT")));
  EXPECT_FALSE(fs::exists(Path("db/TDINFO.DAT")));
}

TEST_F(DbgenTest, AFolderTooLongForThePlayerFolderIsRefused) {
  const std::string folder = Path(std::string(40, 'd'));
  const ToolRun run = Dbgen("'" + folder + "' 10 --tournament");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("too long"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
