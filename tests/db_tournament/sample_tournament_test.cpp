// The sample tournament generator: every record is sound and reads back
// unchanged, key files are sound with one entry per record, each child
// names an existing parent (so deleting a tournament takes its children
// along), tables are replaced, the same seed gives the same files, and the
// settings are put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/key_file_reader.h"
#include "db/engine/engine_state.h"
#include "db/records/record_check.h"
#include "db/records/record_layouts.h"
#include "db/tournament/sample_tournament.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"
#include "db_tournament/tournament_fixture.h"
#include "support/suite_config.h"

namespace tournament_test {
namespace {

using testing_support::KeyEntry;
using Record = std::vector<uint8_t>;

// Tournament tables are numbered from 1 to this count; the loops below use index 0 of a counts
// array as unused.
constexpr int kTables = db::kTournamentTableCount;

// Generates the sample tournament with small hand-countable options, then checks the closed tables
// by reading their data and key files straight from the host folders rather than through the
// engine.
class SampleTournament : public TournamentDbTest {
 protected:
  // Options(5) and Options(6) differ only in the seed, which the replacement test relies on.
  static db::SampleTournamentOptions Options(uint32_t seed = 3) {
    db::SampleTournamentOptions options;
    options.folder = std::string(kWorkDir) + "\\";
    options.player_folder = kPlayerDir;
    options.tournaments = 3;
    options.worksheet_lines = 7;
    options.invoices = 6;  // more than the directors: one voucher per director
    options.items_per_invoice = 5;
    options.balances = 8;
    options.ofs_items = 9;
    options.directors = 4;
    options.seed = seed;
    return options;
  }

  // Table 7's files are kept in the player folder and every other table's in the work folder, so
  // each host path is picked by table number.
  std::string HostFile(int table, std::string_view name) const {
    return table == 7 ? HostPlayer(std::string(name)) : HostWork(std::string(name));
  }
  std::string HostData(int table) const { return HostFile(table, db::TournamentTable(table).data_file); }

  // The live records of a closed table's data file, read from its bytes,
  // by record number.
  std::map<int32_t, Record> Records(int table) const {
    // The record size comes from the int32 at byte 16 of the header and is checked against the
    // table definition before it is used to walk the slots.
    const std::string bytes = testing_support::TempDrives::ReadFile(HostData(table));
    const size_t size = static_cast<size_t>(Int32At(bytes, 16));
    EXPECT_EQ(size, static_cast<size_t>(db::TournamentTable(table).record_size));
    std::map<int32_t, Record> records;
    // Slot 0 is the header, so the walk starts at one record size; a trailing partial slot is
    // ignored, and a size of 0 skips the loop instead of never advancing.
    for (size_t at = size; size > 0 && at + size <= bytes.size(); at += size) {
      // Only slots whose first four bytes are zero count as live; the record number is the offset
      // divided by the size, e.g. offset 300 with size 100 is record 3.
      if (Int32At(bytes, at) != 0) continue;
      records[static_cast<int32_t>(at / size)] = Record(bytes.begin() + static_cast<long>(at),
                                                         bytes.begin() + static_cast<long>(at + size));
    }
    return records;
  }

  testing_support::KeyFileReport Keys(int table, int key) const {
    // Keys are numbered from 1 but stored from index 0.
    const db::TournamentKeyDef& def = db::TournamentTable(table).keys[static_cast<size_t>(key - 1)];
    return testing_support::ReadKeyFile(HostFile(table, def.file), def.length, def.duplicates);
  }

  // The field's characters in a record read from the file.
  static std::string Field(int table, const Record& record, int field) {
    const db::RecordLayout& layout = db::TournamentLayout(table);
    // The text starts one byte past the field's length offset, and the length byte is not read, so
    // the string always holds Width bytes.
    const auto at = record.begin() + layout.LengthOffset(field) + 1;
    return std::string(at, at + layout.Width(field));
  }
  std::set<std::string> FieldValues(int table, int field) const {
    std::set<std::string> values;
    for (const auto& [number, record] : Records(table)) values.insert(Field(table, record, field));
    return values;
  }

  // For each table, every key file must be sound and hold exactly counts[t] entries, one per
  // record.
  void ExpectKeysMatchRecords(const db::SampleTournamentCounts& counts) const {
    for (int t = 1; t <= kTables; ++t) {
      for (int k = 1; k <= db::TournamentTable(t).key_count; ++k) {
        const auto report = Keys(t, k);
        EXPECT_TRUE(report.sound()) << t << "/" << k << "\n" << report.Describe();
        EXPECT_EQ(static_cast<int>(report.entries.size()), counts[t]) << t << "/" << k;
      }
    }
  }
};

TEST_F(SampleTournament, CountsFollowTheOptionsAndSettingsArePutBack) {
  const std::string player_dir = support::SuiteConfig.PlayerDir();
  const db::SampleTournamentCounts counts = db::GenerateSampleTournament(Options());
  // Index 0 is unused; table 3 gets one voucher per director per tournament (3*4), and table 4
  // gets five items per voucher (3*4*5 = 60).
  const db::SampleTournamentCounts expected = {0, 3, 3 * 7, 3 * 4, 3 * 4 * 5, 3 * 8, 3 * 9, 4};
  EXPECT_EQ(counts, expected);
  for (int t = 1; t <= kTables; ++t) {
    EXPECT_FALSE(db::TournamentTableOpen(t)) << t;
    EXPECT_EQ(static_cast<int>(Records(t).size()), counts[t]) << t;
  }
  // The generator must leave the folder, repair-mode and current-table settings as they were
  // before it ran.
  EXPECT_FALSE(db::TournamentDbFolderFixed);
  EXPECT_FALSE(db::TournamentRepairMode);
  EXPECT_EQ(db::CurrentTournamentTable, 0);
  EXPECT_EQ(support::SuiteConfig.PlayerDir(), player_dir);
  EXPECT_TRUE(Boxes().empty()) << Boxes();
}

TEST_F(SampleTournament, EveryRecordIsSoundAndReadsBackUnchanged) {
  db::GenerateSampleTournament(Options());
  for (int t = 1; t <= kTables; ++t) {
    SCOPED_TRACE(t);
    const auto records = Records(t);
    ASSERT_FALSE(records.empty());
    ASSERT_TRUE(db::OpenTournamentTable(t));
    for (const auto& [number, stored] : records) {
      Record checked = stored;
      // The record is padded to MaxDataRecSize for the check, then cut back so the comparison
      // covers only the stored bytes.
      checked.resize(db::MaxDataRecSize);
      EXPECT_TRUE(db::CheckTournamentRecord(t, checked)) << "record " << number;
      checked.resize(stored.size());
      EXPECT_EQ(checked, stored) << "the check changed record " << number;
      // The record number is set before the read, and the read fills the table's buffer; only its
      // first stored.size() bytes are compared.
      db::TournamentRecordNo(t) = number;
      db::LastOk = true;
      db::ReadTournamentRecord(t);
      const auto buffer = db::TournamentBuffer(t).first(stored.size());
      EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), stored.begin())) << "record " << number << " read";
    }
  }
  EXPECT_TRUE(Boxes().empty()) << Boxes();
}

TEST_F(SampleTournament, KeyFilesHoldEveryRecordsKeys) {
  const db::SampleTournamentCounts counts = db::GenerateSampleTournament(Options());
  ExpectKeysMatchRecords(counts);
  for (int t = 1; t <= kTables; ++t) {
    SCOPED_TRACE(t);
    std::map<int, std::multiset<std::pair<std::string, int32_t>>> built;
    ASSERT_TRUE(db::OpenTournamentTable(t));
    for (const auto& [number, stored] : Records(t)) {
      // The stored bytes and record number are placed in the table's buffer so BuildTournamentKey
      // derives each key from this record.
      std::copy(stored.begin(), stored.end(), db::TournamentBuffer(t).begin());
      db::TournamentRecordNo(t) = number;
      for (int k = 1; k <= db::TournamentTable(t).key_count; ++k) {
        // The key file keeps the text cut to its key length.
        const size_t length = static_cast<size_t>(db::TournamentTable(t).keys[static_cast<size_t>(k - 1)].length);
        // A multiset keeps duplicate keys, which some key files allow.
        built[k].insert({db::BuildTournamentKey(t, k).substr(0, length), number});
      }
    }
    // The table is closed before its key files are read from disk and compared with the keys built
    // here.
    db::CloseTournamentTable(t);
    for (auto& [k, keys] : built) {
      std::multiset<std::pair<std::string, int32_t>> found;
      for (const KeyEntry& entry : Keys(t, k).entries) found.insert({entry.key, entry.record});
      EXPECT_EQ(found, keys) << "key " << k;
    }
  }
}

TEST_F(SampleTournament, ChildrenNameExistingParents) {
  db::GenerateSampleTournament(Options());
  struct Case {
    int child, child_field, parent, parent_field;
  };
  // Each case lists child table, child field, parent table, parent field; every value found in the
  // child field must also appear in the parent field.
  const Case cases[] = {
      {2, 10, 1, 44}, {3, 12, 1, 44}, {5, 8, 1, 44}, {6, 8, 1, 44},  // tournament code
      {4, 3, 3, 5},                                                 // voucher number
      {3, 15, 7, 3},  {3, 3, 7, 2},                                 // TD code, TD player number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.child << "." << c.child_field << " -> " << c.parent << "." << c.parent_field);
    const std::set<std::string> parents = FieldValues(c.parent, c.parent_field);
    const std::set<std::string> links = FieldValues(c.child, c.child_field);
    EXPECT_FALSE(links.empty());
    for (const std::string& link : links) EXPECT_TRUE(parents.contains(link)) << link;
  }
  // Distinct counts equal the generated totals: 3 tournaments and 3*4 = 12 vouchers.
  EXPECT_EQ(FieldValues(1, 44).size(), 3u) << "tournament codes are distinct";
  EXPECT_EQ(FieldValues(3, 5).size(), 12u) << "voucher numbers are distinct";
}

TEST_F(SampleTournament, DeletingATournamentTakesItsChildrenAlong) {
  const db::SampleTournamentCounts counts = db::GenerateSampleTournament(Options());
  // Tables 1 to 6 are opened so the delete can reach the children; table 7 stays closed and its
  // count must not change.
  for (int t = 1; t <= 6; ++t) ASSERT_TRUE(db::OpenTournamentTable(t));
  db::TournamentRecordNo(1) = Records(1).begin()->first;
  db::DeleteTournamentRecord(1);
  db::CloseTournamentTables();
  db::SampleTournamentCounts left = counts;
  // One tournament's share of each child table is removed, e.g. table 2 goes from 21 to 14 and
  // table 4 from 60 to 40.
  left[1] -= 1;
  left[2] -= 7;
  left[3] -= 4;
  left[4] -= 4 * 5;
  left[5] -= 8;
  left[6] -= 9;
  for (int t = 1; t <= kTables; ++t) EXPECT_EQ(static_cast<int>(Records(t).size()), left[t]) << t;
  ExpectKeysMatchRecords(left);
}

TEST_F(SampleTournament, SameSeedSameFilesAndTablesAreReplaced) {
  // Collects each table's data file and then its key files in a fixed order, so two runs can be
  // compared file by file.
  const auto files = [this] {
    std::vector<std::string> contents;
    for (int t = 1; t <= kTables; ++t) {
      const db::TournamentTableDef& def = db::TournamentTable(t);
      contents.push_back(testing_support::TempDrives::ReadFile(HostData(t)));
      for (int k = 0; k < def.key_count; ++k)
        contents.push_back(testing_support::TempDrives::ReadFile(HostFile(t, def.keys[static_cast<size_t>(k)].file)));
    }
    return contents;
  };
  db::GenerateSampleTournament(Options(5));
  const auto first = files();
  db::GenerateSampleTournament(Options(6));
  EXPECT_NE(files(), first);
  db::SampleTournamentOptions bigger = Options(5);
  // Running a bigger set and then seed 5 again must give the first files back exactly, so each run
  // replaces the tables instead of adding to them.
  bigger.tournaments = 5;
  ExpectKeysMatchRecords(db::GenerateSampleTournament(bigger));
  db::GenerateSampleTournament(Options(5));
  EXPECT_EQ(files(), first);
}

TEST_F(SampleTournament, APlayerFolderTheConfigurationCannotHoldWritesNothing) {
  db::SampleTournamentOptions options = Options();
  // A folder of 40 characters after the drive is one the configuration cannot hold; the run must
  // then return zero counts and create no FTINFO.DAT.
  options.player_folder = "C:\\" + std::string(40, 'P') + "\\";
  const db::SampleTournamentCounts counts = db::GenerateSampleTournament(options);
  EXPECT_EQ(counts, db::SampleTournamentCounts{});
  EXPECT_FALSE(std::filesystem::exists(HostWork("FTINFO.DAT")));
}

TEST_F(SampleTournament, ATableThatCannotBeMadeLeavesNothingOpen) {
  // A directory at the key file's path stops the table from being made, and the no-op reporter
  // keeps the error from being shown; no table may stay open afterwards.
  std::filesystem::create_directories(HostWork("FWKSHEET.K1"));  // in the way of the key file
  db::SetErrorReporter([](int32_t, const std::string&) {});
  const db::SampleTournamentCounts counts = db::GenerateSampleTournament(Options());
  EXPECT_EQ(counts, db::SampleTournamentCounts{});
  for (int t = 1; t <= kTables; ++t) EXPECT_FALSE(db::TournamentTableOpen(t)) << t;
  EXPECT_FALSE(db::TournamentDbFolderFixed);
}

}  // namespace
}  // namespace tournament_test
