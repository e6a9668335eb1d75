// dbtool, run as a program on real database folders: the check passes sound
// databases and names each kind of damage on the file it is in, without
// changing a byte; dump prints a table's live records in slot or key order;
// generate writes databases the check passes; the repair mends what the
// check finds, printing its boxes; usage errors are refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "common/byte_fields.h"
#include "common/key_file_reader.h"
#include "common/temp_drives.h"
#include "common/tool_run.h"
#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/records/record_layouts.h"

namespace fs = std::filesystem;
using testing_support::BuiltToolPath;
using testing_support::RunTool;
using testing_support::TempDrives;
using testing_support::ToolRun;

namespace {

constexpr int kPlayernSize = 330;
constexpr int kTournSize = 100;

class DbtoolTest : public ::testing::Test {
 public:
  void SetUp() override {
    tool_ = BuiltToolPath("dbtool");
    if (tool_.empty()) FAIL() << "dbtool is not built beside this test program";
    fs::create_directories(Db());
    db::ResetEngineState();
  }

  std::string Db() const { return drives_.root() + "/db"; }
  std::string File(const std::string& name) const { return Db() + "/" + name; }

  ToolRun Dbtool(const std::string& arguments) { return RunTool(tool_, arguments, drives_.root()); }
  ToolRun Check() { return Dbtool("check '" + Db() + "'"); }
  void Generate(const std::string& options = "12") {
    const ToolRun run = Dbtool("generate '" + Db() + "' " + options);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
  }

  void Patch(const std::string& name, size_t offset, const std::string& bytes) {
    std::fstream f(File(name), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(offset));
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }
  void PatchInt32(const std::string& name, size_t offset, int32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = char(uint32_t(value) >> (8 * i) & 0xff);
    Patch(name, offset, bytes);
  }
  int32_t Int32(const std::string& name, size_t offset) {
    return testing_support::Int32At(TempDrives::ReadFile(File(name)), offset);
  }

  // Frees a record slot with the engine, leaving its keys behind.
  void FreeSlot(const std::string& name, int32_t record_size, int32_t record) {
    db::RecordFile file{};
    db::OpenRecordFile(file, File(name), record_size);
    ASSERT_TRUE(db::LastOk);
    db::DeleteRecord(file, record);
    db::CloseRecordFile(file);
  }

  // The report's block for one file: its line and the problem lines below.
  static std::string Block(const std::string& report, const std::string& name) {
    const size_t start = report.find("\n" + name + " ") + 1;
    if (start == 0 && !report.starts_with(name + " ")) return "";
    size_t end = report.find('\n', start);
    while (end != std::string::npos && report.compare(end + 1, 2, "  ") == 0) end = report.find('\n', end + 1);
    return report.substr(start, end - start);
  }
  static bool Sound(const std::string& block) { return block.find(" OK ") != std::string::npos; }

  TempDrives drives_;
  std::string tool_;
};

// ---- check ----------------------------------------------------------------

TEST_F(DbtoolTest, CheckPassesGeneratedDatabases) {
  for (const std::string options : {"12", "12 --older --seed 7", "12 --tournament"}) {
    SCOPED_TRACE(options);
    fs::remove_all(Db());
    Generate(options);
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find(" sound, 0 with problems\n"), std::string::npos) << run.out;
    EXPECT_TRUE(Sound(Block(run.out, "PLAYERN.K1"))) << run.out;
  }
}

TEST_F(DbtoolTest, CheckNotesOlderFormatsWithoutFailing) {
  Generate("12 --older");
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(Block(run.out, "ATTEND.DAT").find("note: older format: record size 38 (current 64)"), std::string::npos)
      << run.out;
}

TEST_F(DbtoolTest, CheckFindsAKeyMissing) {
  Generate();
  const auto before = testing_support::ReadKeyFile(File("PLAYERN.K2"), 7, true);
  ASSERT_GT(before.entries.size(), 5u);
  testing_support::KeyEntry gone = before.entries[5];
  db::KeyFile keys{};
  db::OpenKeyFile(keys, File("PLAYERN.K2"), 7, true);
  db::RemoveKey(keys, gone.record, gone.key);
  db::CloseKeyFile(keys);

  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  const std::string block = Block(run.out, "PLAYERN.K2");
  EXPECT_NE(block.find("1 problem"), std::string::npos) << run.out;
  EXPECT_NE(block.find("record " + std::to_string(gone.record) + " lacks its key"), std::string::npos) << run.out;
  EXPECT_TRUE(Sound(Block(run.out, "PLAYERN.DAT"))) << run.out;
  EXPECT_TRUE(Sound(Block(run.out, "PLAYERN.K1"))) << run.out;
}

TEST_F(DbtoolTest, CheckFindsKeysPointingAtAFreeSlot) {
  Generate();
  FreeSlot("PLAYERN.DAT", kPlayernSize, 4);
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Sound(Block(run.out, "PLAYERN.DAT"))) << run.out;
  for (const std::string key_file : {"PLAYERN.K1", "PLAYERN.K2", "PLAYERN.K3"}) {
    SCOPED_TRACE(key_file);
    EXPECT_NE(Block(run.out, key_file).find("-> record 4: a free slot"), std::string::npos) << run.out;
  }
}

TEST_F(DbtoolTest, CheckFindsEachBreakOfTheFreeChain) {
  struct Case {
    const char* name;
    std::function<void(DbtoolTest&)> damage;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"head outside the file", [](DbtoolTest& t) { t.PatchInt32("CLUBSANC.DAT", 0, 9999); },
       "free chain broken: link 9999 outside the file, after 0 free slots"},
      {"link 0", [](DbtoolTest& t) {
         t.FreeSlot("CLUBSANC.DAT", 82, 2);
         t.PatchInt32("CLUBSANC.DAT", 2 * 82, 0);
       },
       "free chain broken: link 0 outside the file, after 1 free slots"},
      {"loop", [](DbtoolTest& t) {
         t.FreeSlot("CLUBSANC.DAT", 82, 2);
         t.FreeSlot("CLUBSANC.DAT", 82, 3);
         t.PatchInt32("CLUBSANC.DAT", 2 * 82, 3);
       },
       "free chain loops back to slot 3"},
      {"count", [](DbtoolTest& t) { t.PatchInt32("CLUBSANC.DAT", 4, 2); },
       "free chain holds 0 slots, the header says 2"},
      {"slot off the chain", [](DbtoolTest& t) { t.PatchInt32("CLUBSANC.DAT", 5 * 82, 3); },
       "1 slots neither live nor on the free chain (5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(Db());
    Generate();
    c.damage(*this);
    const ToolRun run = Check();
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(Block(run.out, "CLUBSANC.DAT").find(c.expected), std::string::npos) << run.out;
  }
}

// One parent record of every link is freed by hand (the way a delete that
// does not cascade leaves its children): every child table names the
// records that lost their parent, and the parent tables they were looked
// for in (ATTEND's events and games share its key 3).
TEST_F(DbtoolTest, CheckFindsChildRecordsWhoseParentIsGone) {
  Generate("40 --tournament");
  // A player field of a slot, and the first slot whose field holds a value.
  const auto field = [this](const std::string& name, int table, int32_t slot, const char* field_name) {
    const db::RecordLayout& layout = db::PlayerLayout(table);
    const int f = layout.FieldNumber(field_name);
    const size_t size = size_t(Int32(name, 16));
    return TempDrives::ReadFile(File(name)).substr(slot * size + size_t(layout.LengthOffset(f)) + 1,
                                                   size_t(layout.Width(f)));
  };
  const auto slot_with = [&](const std::string& name, int table, const char* field_name, const std::string& value) {
    const int32_t slots = int32_t(fs::file_size(File(name)) / size_t(Int32(name, 16)));
    for (int32_t s = 1; s < slots; ++s)
      if (field(name, table, s, field_name) == value) return s;
    ADD_FAILURE() << "no " << field_name << " in " << name;
    return int32_t(1);
  };
  const auto last_slot = [this](const std::string& name) {
    return int32_t(fs::file_size(File(name)) / size_t(Int32(name, 16))) - 1;
  };
  // The parents of the first records of the child tables go.
  std::set<int32_t> players;
  for (const auto& [child, table] : std::vector<std::pair<std::string, int>>{
           {"PLAYERGR.DAT", 2}, {"ATTEND.DAT", 7}, {"PERCENT.DAT", 8}, {"OARANK.DAT", 10}}) {
    players.insert(slot_with("PLAYERN.DAT", 1, "RECORD_NO", field(child, table, 1, "RECORD_NO")));
  }
  for (int32_t player : players) FreeSlot("PLAYERN.DAT", kPlayernSize, player);
  FreeSlot("TOURN.DAT", kTournSize, 1);
  FreeSlot("TOURNEV.DAT", 117, slot_with("TOURNEV.DAT", 4, "HASH", field("OARANK.DAT", 10, 1, "HASH")));
  FreeSlot("CLUBDEF.DAT", 230, 1);
  FreeSlot("CLUBGAME.DAT", 322, slot_with("CLUBGAME.DAT", 6, "HASH", field("PERCENT.DAT", 8, 1, "HASH")));
  FreeSlot("FTINFO.DAT", 942, 1);
  FreeSlot("FINVOICE.DAT", 252, last_slot("FINVOICE.DAT"));
  const std::pair<const char*, const char*> orphans[] = {
      {"PLAYERGR.DAT", "PLAYERN"}, {"PERCENT.DAT", "PLAYERN"},  {"ATTEND.DAT", "PLAYERN"},
      {"OARANK.DAT", "PLAYERN"},   {"TOURNEV.DAT", "TOURN"},    {"ATTEND.DAT", "TOURNEV or CLUBGAME"},
      {"OARANK.DAT", "TOURNEV"},   {"CLUBGAME.DAT", "CLUBDEF"}, {"CLUBSANC.DAT", "CLUBDEF"},
      {"FWKSHEET.DAT", "FTINFO"},  {"FINVOICE.DAT", "FTINFO"},  {"FBALANCE.DAT", "FTINFO"},
      {"FOFS.DAT", "FTINFO"},      {"FINVITEM.DAT", "FINVOICE"}};

  const ToolRun run = Check();

  EXPECT_EQ(run.status, 1);
  for (const auto& [child, parent] : orphans) {
    SCOPED_TRACE(std::string(child) + " of " + parent);
    EXPECT_NE(Block(run.out, child).find(" has no parent: no " + std::string(parent) + " record holds its link "),
              std::string::npos)
        << run.out;
  }
  EXPECT_EQ(Block(run.out, "TDINFO.DAT").find("has no parent"), std::string::npos) << run.out;
}

TEST_F(DbtoolTest, CheckFindsADamagedRecordAndLeavesItsKeysAlone) {
  Generate();
  const db::RecordLayout& layout = db::PlayerLayout(1);
  Patch("PLAYERN.DAT", size_t(3 * kPlayernSize + layout.LengthOffset(layout.FieldNumber("CITY"))), "\xc8");
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(Block(run.out, "PLAYERN.DAT").find("record 3 is damaged (CITY 200 for 16)"), std::string::npos)
      << run.out;
  EXPECT_TRUE(Sound(Block(run.out, "PLAYERN.K1"))) << run.out;
}

TEST_F(DbtoolTest, CheckFindsATruncatedDataFile) {
  Generate();
  const uintmax_t size = fs::file_size(File("PLAYERN.DAT"));
  fs::resize_file(File("PLAYERN.DAT"), size - kPlayernSize - 7);
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(Block(run.out, "PLAYERN.DAT").find("truncated: "), std::string::npos) << run.out;
  EXPECT_NE(Block(run.out, "PLAYERN.K3").find(": outside the data file"), std::string::npos) << run.out;
}

TEST_F(DbtoolTest, CheckFindsFilesOfAnotherSetAndNewerVersions) {
  Generate();
  Patch("CLUBDEF.DAT", 12, std::string("\x39\x30", 2));   // stamp 12345
  Patch("PERCENT.DAT", 14, std::string("\x20\x03", 2));   // version 800
  PatchInt32("PLAYERN.DAT", 8, 1);                         // highest number 1
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(Block(run.out, "CLUBDEF.DAT").find("file-set stamp 12345 differs from PLAYERN.DAT's"),
            std::string::npos) << run.out;
  EXPECT_NE(Block(run.out, "PERCENT.DAT").find("format version 8.00 is newer than this program's 7.42"),
            std::string::npos) << run.out;
  EXPECT_NE(Block(run.out, "PLAYERN.DAT").find("the header's highest number is 1, record"), std::string::npos)
      << run.out;
}

TEST_F(DbtoolTest, CheckFindsAMissingKeyFileAndADamagedTree) {
  Generate();
  fs::remove(File("CLUBDEF.K1"));
  Patch("PERCENT.K1", 16, std::string("\x05\x00", 2));  // page size 5
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(Block(run.out, "CLUBDEF.K1").find("missing"), std::string::npos) << run.out;
  EXPECT_NE(Block(run.out, "PERCENT.K1").find("slot size 5, expected 725"), std::string::npos) << run.out;
}

TEST_F(DbtoolTest, CheckChangesNothing) {
  Generate("12 --tournament");
  FreeSlot("PLAYERN.DAT", kPlayernSize, 2);
  PatchInt32("OARANK.DAT", 0, 9999);
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(Db())) before[e.path().filename()] = TempDrives::ReadFile(e.path());
  const auto stamp = fs::last_write_time(File("PLAYERN.DAT"));
  EXPECT_EQ(Check().status, 1);
  std::map<std::string, std::string> after;
  for (const auto& e : fs::directory_iterator(Db())) after[e.path().filename()] = TempDrives::ReadFile(e.path());
  EXPECT_TRUE(before == after);
  EXPECT_EQ(fs::last_write_time(File("PLAYERN.DAT")), stamp);
}

TEST_F(DbtoolTest, CheckOfAFolderWithoutDatabaseFails) {
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("no data file of either database"), std::string::npos) << run.out;
}

// The tables of a dump, as column name -> value, one map per record.
std::vector<std::map<std::string, std::string>> DumpedRecords(const std::string& dump) {
  std::istringstream lines(dump);
  std::string line;
  std::vector<std::string> names;
  std::getline(lines, line);
  for (std::istringstream header(line); std::getline(header, line, '\t');) names.push_back(line);
  std::vector<std::map<std::string, std::string>> records;
  while (std::getline(lines, line)) {
    std::map<std::string, std::string>& record = records.emplace_back();
    std::istringstream fields(line);
    for (const std::string& name : names) {
      std::string value;
      std::getline(fields, value, '\t');
      record[name] = value;
    }
  }
  return records;
}

// ---- dump -----------------------------------------------------------------

// A TOURN.DAT of three slots, the second free, with a key file over its
// SANCTION_NO in which a third entry points at the free slot.
class DumpTest : public DbtoolTest {
 protected:
  static std::string Record(const std::vector<std::string>& values) {
    const db::RecordLayout& layout = db::PlayerLayout(3);
    std::string record(kTournSize, ' ');
    record.replace(0, 4, std::string(4, '\0'));
    for (int i = 1; i <= layout.FieldCount(); ++i) {
      std::string value = i <= int(values.size()) ? values[size_t(i - 1)] : "";
      value.resize(size_t(layout.Width(i)), ' ');
      record[size_t(layout.LengthOffset(i))] = char(layout.Width(i));
      record.replace(size_t(layout.LengthOffset(i) + 1), value.size(), value);
    }
    return record;
  }
  void MakeTable() {
    db::RecordFile file{};
    db::CreateRecordFile(file, File("TOURN.DAT"), kTournSize);
    const std::string first = Record({"ZEBRA", "S2", "Utrecht", "012"});
    const std::string gone = Record({"GONE", "S9"});
    const std::string third = Record({"APPLE", "S1", std::string("A\x01z\\", 4)});
    for (const std::string* r : {&first, &gone, &third}) db::AddRecord(file, r->data());
    db::DeleteRecord(file, 2);
    db::CloseRecordFile(file);
    db::KeyFile keys{};
    db::CreateKeyFile(keys, File("TOURN.K1"), 10, false);
    for (auto [record, text] : std::vector<std::pair<int32_t, std::string>>{{1, "S2"}, {3, "S1"}, {2, "S9"}}) {
      text.resize(10, ' ');
      db::InsertKey(keys, record, text);
    }
    db::CloseKeyFile(keys);
  }
};

TEST_F(DumpTest, PrintsTheLiveRecordsInSlotOrder) {
  MakeTable();
  const ToolRun run = Dbtool("dump '" + Db() + "' tourn");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "RECORD\tMNEMONIC\tSANCTION_NO\tTOURN_CITY\tUNIT_NO\tTOURN_DATES\tTOURN_NAME\tDISTRICT_NO\tSPARE\n"
            "1\tZEBRA\tS2\tUtrecht\t012\t\t\t\t\n"
            "3\tAPPLE\tS1\tA\\x01z\\\\\t\t\t\t\t\n");
}

TEST_F(DumpTest, ByKeyFollowsTheKeyFileAndReportsEntriesWithoutARecord) {
  MakeTable();
  const ToolRun run = Dbtool("dump '" + Db() + "' TOURN.DAT --by-key 1");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
            "3\tAPPLE\tS1\tA\\x01z\\\\\t\t\t\t\t\n"
            "1\tZEBRA\tS2\tUtrecht\t012\t\t\t\t\n");
  EXPECT_NE(run.err.find("key \"S9        \" points at record 2, not a live record"), std::string::npos) << run.err;
}

TEST_F(DbtoolTest, DumpOfAGeneratedTableHasALinePerRecord) {
  Generate("12 --tournament");
  const ToolRun run = Dbtool("dump '" + Db() + "' FBALANCE --by-key 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("RECORD\tF1\tF2\tF3\t")) << run.out;
  const size_t lines = size_t(std::count(run.out.begin(), run.out.end(), '\n'));
  EXPECT_EQ(lines, 1 + testing_support::ReadKeyFile(File("FBALANCE.K1"), 25, true).entries.size());
}

// Older records are shown as a read of the suite gives them: ATTEND's
// oldest records end after SESSION_NO, and the read gives STRATUM and the
// six fields after it their values of the current format.
TEST_F(DbtoolTest, DumpShowsOlderRecordsAsAReadGivesThem) {
  Generate("12 --older");
  const ToolRun run = Dbtool("dump '" + Db() + "' ATTEND");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);
  int records = 0;
  while (std::getline(lines, line)) {
    ++records;
    ASSERT_TRUE(line.ends_with("\t1\t1\t  0\t  0\t  0\t  0\t")) << line;
  }
  EXPECT_GT(records, 0);
}

// A binary field keeps a last byte 0x20: player 32's number is 00 00 20.
// Text fields still lose their trailing blanks.
TEST_F(DbtoolTest, DumpKeepsTheTrailingBlankBytesOfBinaryFields) {
  Generate("40");
  const ToolRun run = Dbtool("dump '" + Db() + "' ATTEND");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = DumpedRecords(run.out);
  const auto player_32 = std::count_if(records.begin(), records.end(),
                                       [](const auto& r) { return r.at("RECORD_NO") == "\\x00\\x00 "; });
  EXPECT_EQ(player_32, 6) << "six attendances each";
  EXPECT_EQ(records.front().at("SPARE"), "") << "a text field of blanks";
}

// ---- repair ---------------------------------------------------------------

// Damage in tables without children: a record the repair drops there
// leaves no child without its parent.
TEST_F(DbtoolTest, RepairMendsWhatTheCheckFinds) {
  Generate("12 --tournament");
  FreeSlot("ATTEND.DAT", 64, 4);
  PatchInt32("OARANK.DAT", 0, 9999);
  const db::RecordLayout& layout = db::PlayerLayout(10);
  Patch("OARANK.DAT", size_t(3 * 62 + layout.LengthOffset(layout.FieldNumber("SCORE"))), "\xc8");
  ASSERT_EQ(Check().status, 1);

  const ToolRun repair = Dbtool("repair '" + Db() + "' --tournament");
  EXPECT_EQ(repair.status, 0) << repair.out << repair.err;
  EXPECT_TRUE(repair.out.ends_with("repair finished\n")) << repair.out;
  const ToolRun run = Check();
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Int32(std::string("ATTEND.DAT"), 4), 0);
}

// The oldest formats lack these fields; the repair gives them its defaults
// (trailing blanks are not shown by dump). PLAYERN's STREET1 is left out:
// the repair moves the old street there.
TEST_F(DbtoolTest, RepairGivesTheFieldsOlderRecordsLackTheirDefaults) {
  const std::map<std::string, std::string> player = {
      {"PAID_THRU", ""}, {"DRIM_UPDATE", ""}, {"DISTRICT_NO", ""}, {"COUNTRY", ""},   {"EMAIL", ""},
      {"FEE_CODE", ""},  {"SPARE", ""},       {"ELIG_PTS", "\\x00\\x00\\x00\\x00"}};
  std::map<std::string, std::string> changes = player;
  changes["STREET1"] = "";
  const std::map<std::string, std::string> clubs = {{"CLUB_UNIT", ""},  {"CLUB_DISTRICT", ""}, {"CLUB_TYPE", "O"},
                                                    {"CLUB_EMAIL", ""}, {"CLUB_PLAYER_NO", ""}, {"SPARE", ""},
                                                    {"CLUB_RESERVE", ""}};
  const std::map<std::string, std::string> games = {
      {"SENIORS", ""},          {"SPECIAL_GAME", ""},   {"STRAT_LETTERS", ""},      {"S1_TABLES", " 0.0"},
      {"S2_TABLES", " 0.0"},    {"S3_TABLES", " 0.0"},  {"BOARDS", "  0"},          {"GAME_RATE", "  0.00"},
      {"TABLE_RATE", "  0.00"}, {"EXTRA_RATE", "  0.00"}, {"TABLE_FEES", "   0.00"}, {"EXTRA_FEES", "   0.00"},
      {"FEE_CODE", "0"},        {"DRIM_PLAYERS", "  0"}, {"NON_PLAYERS", "  0"},   {"SPARE", "N"},
      {"SANCTION_NO", ""},      {"GAME_FILE", ""},      {"LOCAL_CHARITY_NAME", ""}, {"GAME_RESERVE", ""}};
  const std::map<std::string, std::string> attendance = {{"STRATUM", "1"},   {"DIRECTION", "1"}, {"PAIR_NO", "  0"},
                                                         {"RANK_LOW", "  0"}, {"RANK_HIGH", "  0"}, {"BOARDS", "  0"},
                                                         {"SPARE", ""}};
  const std::map<std::string, std::string> events = {{"STRAT_LETTERS", ""}, {"SPARE", ""}};
  const std::map<std::string, std::string> rankings = {{"DIRECTION", "1"}, {"PAIR_NO", "  0"}, {"SPARE", ""}};
  using Fields = std::map<std::string, std::string>;
  struct Case {
    const char* repair_option;
    std::vector<std::pair<const char*, const Fields*>> tables;
  };
  const Case cases[] = {
      {"", {{"PLAYERN", &player}, {"CLUBDEF", &clubs}, {"CLUBGAME", &games}, {"ATTEND", &attendance}}},
      {"--tournament", {{"TOURNEV", &events}, {"OARANK", &rankings}, {"CLUBDEF", &clubs}}},
      {"--lookup", {{"PLCHANGE", &changes}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("repair '") + c.repair_option + "'");
    fs::remove_all(Db());
    Generate("30 --older --tournament");
    // The lookup database's PLCHANGE has PLAYERN's layout and formats.
    for (const std::string ending : {".DAT", ".K1", ".K2", ".K3"})
      fs::copy_file(File("PLAYERN" + ending), File("PLCHANGE" + ending));
    const ToolRun repair = Dbtool("repair '" + Db() + "' " + c.repair_option);
    ASSERT_EQ(repair.status, 0) << repair.out << repair.err;
    for (const auto& [table, fields] : c.tables) {
      SCOPED_TRACE(table);
      const ToolRun dump = Dbtool("dump '" + Db() + "' " + table);
      ASSERT_EQ(dump.status, 0) << dump.err;
      const auto records = DumpedRecords(dump.out);
      ASSERT_GE(records.size(), 3u);
      for (const auto& record : records) {
        for (const auto& [name, value] : *fields) {
          ASSERT_EQ(record.count(name), 1u) << name;
          EXPECT_EQ(record.at(name), value) << name << " of record " << record.at("RECORD");
        }
      }
    }
  }
}

TEST_F(DbtoolTest, RepairPrintsItsBoxesOneALine) {
  Generate();
  // Sanction 2 becomes a copy of sanction 1: its unique key collides, and
  // the repair drops it (a sanction has no children).
  const std::string sanctions = TempDrives::ReadFile(File("CLUBSANC.DAT"));
  Patch("CLUBSANC.DAT", 2 * 82, sanctions.substr(82, 82));

  const ToolRun repair = Dbtool("repair '" + Db() + "'");
  EXPECT_EQ(repair.status, 0) << repair.err;
  EXPECT_EQ(repair.out,
            "box: Damaged records were found and deleted.  Some players | or other information may be missing "
            "from the data base.\n"
            "repair finished\n");
  EXPECT_EQ(Check().status, 0);
}

TEST_F(DbtoolTest, RepairReportsAnEngineErrorWithTheHostPathAndExitsWithOne) {
  Generate();
  PatchInt32("CLUBDEF.DAT", 16, 999);  // a record size of no format
  const ToolRun repair = Dbtool("repair '" + Db() + "'");
  EXPECT_EQ(repair.status, 1);
  EXPECT_EQ(repair.out, "error 1003 on " + File("CLUBDEF.DAT") + ": Bad data base file - Reinitialize data base\n");
}

// Not on a terminal, the progress is plain lines on stderr: the table and
// the run's percentage, a line whenever either changes, the tables in the
// order of the run, the percentage never going back.
TEST_F(DbtoolTest, RepairShowsItsProgressOnStderr) {
  Generate("300");
  const ToolRun repair = Dbtool("repair '" + Db() + "'");
  ASSERT_EQ(repair.status, 0) << repair.err;
  std::istringstream lines(repair.err);
  std::vector<std::string> tables;
  int last_percent = 0;
  int lines_seen = 0;
  for (std::string line; std::getline(lines, line); ++lines_seen) {
    std::istringstream words(line);
    std::string word, table, percent;
    ASSERT_TRUE(words >> word >> table >> percent && word == "repair:" && percent.ends_with("%")) << line;
    if (tables.empty() || tables.back() != table) tables.push_back(table);
    const int value = std::stoi(percent);
    EXPECT_GE(value, last_percent) << line;
    EXPECT_LE(value, 100) << line;
    last_percent = value;
  }
  EXPECT_EQ(tables, (std::vector<std::string>{"PLAYERN.DAT", "PLAYERGR.DAT", "CLUBDEF.DAT", "CLUBGAME.DAT",
                                              "ATTEND.DAT", "PERCENT.DAT", "CLUBSANC.DAT"}))
      << repair.err;
  EXPECT_GT(lines_seen, 20) << "a line per percent";
  EXPECT_EQ(last_percent, 100);
}

// A refusal that stops the suite's programs stops the repair: its box is
// printed, and the status tells the run did not finish.
TEST_F(DbtoolTest, RepairStoppedByARefusalExitsWithOne) {
  Generate();
  Patch("PERCENT.DAT", 14, std::string("\x20\x03", 2));  // version 800
  const ToolRun repair = Dbtool("repair '" + Db() + "'");
  EXPECT_EQ(repair.status, 1);
  EXPECT_NE(repair.out.find("box: This data base requires Tallymate Version 8.00 or newer."), std::string::npos)
      << repair.out;
  EXPECT_EQ(repair.out.find("repair finished"), std::string::npos) << repair.out;
}

// ---- usage ------------------------------------------------------------------

TEST_F(DbtoolTest, UsageErrorsExitWithTwo) {
  for (const std::string arguments :
       {"", "frobnicate", "check", "check '/no/such/folder'", "dump . NOTABLE", "dump . PLAYERN --by-key 4",
        "dump . PLAYERN --by-key", "generate . many", "generate . 5 --bogus", "repair . --club"}) {
    SCOPED_TRACE(arguments);
    const ToolRun run = Dbtool(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: dbtool"), std::string::npos) << run.err;
  }
}

}  // namespace
