// dbtool export, run as a program and its SQLite file read back through
// SQLite's own library: every value of every row is what dump shows for the
// record (older formats read as the suite reads them), every key file's
// entries come in the order of its index, damaged records land in
// `rejected`, the folder is only read (also when it is read-only), and a
// folder without a database is refused. CSV quoting as a table of cases.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "common/key_file_reader.h"
#include "common/temp_drives.h"
#include "common/tool_run.h"
#include "db/records/record_layouts.h"
#include "dbtool/csv_text.h"

namespace fs = std::filesystem;
using testing_support::BuiltToolPath;
using testing_support::RunTool;
using testing_support::TempDrives;
using testing_support::ToolRun;

namespace {

// Large enough that ATTEND.DAT (2,400 records) and PLAYERN.DAT pass 64 KB
// and the key files of ATTEND hold far more pages than the page cache.
constexpr const char* kLargeDatabase = "400 --older --tournament";

// A dump's rows: the header's names, then each record's escaped fields.
struct Dump {
  // Column names from the dump's first line, in dump order; position 0 holds the record number,
  // and each later position f is read as field number f of the table's layout.
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
};

// Splits each line at tabs: the first line becomes names and every later line a row. A line with
// no tab gives one field, and a trailing tab gives an empty last field. For example, "3\tSMITH\t"
// gives {"3", "SMITH", ""}.
Dump ParseDump(const std::string& text) {
  Dump dump;
  std::istringstream lines(text);
  std::string line;
  bool header = true;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
      const auto tab = line.find('\t', start);
      // When no tab is left, tab is npos and tab - start is huge, so substr takes the rest of the
      // line as the last field.
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    if (header) dump.names = fields;
    else dump.rows.push_back(fields);
    header = false;
  }
  return dump;
}

// Dump's escapes undone: \\ and \xHH.
std::string Unescaped(const std::string& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') bytes += text[i];
    else if (text[i + 1] == '\\') bytes += '\\', i += 1;
    else bytes += char(std::stoi(text.substr(i + 2, 2), nullptr, 16)), i += 3;
  }
  return bytes;
}

// Strips only spaces, not tabs. Text made only of spaces, or empty text, gives "".
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Opens the exported file read-only, so queries can never change what the export wrote. A failed
// open is recorded as a test failure, and the object is still built.
class Sqlite {
 public:
  explicit Sqlite(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) ADD_FAILURE() << path;
  }
  ~Sqlite() { sqlite3_close(db_); }

  // Each row's columns by name; a null is absent.
  struct Value {
    int type;
    std::string text;
    int64_t integer;
    double real;
  };
  using Row = std::map<std::string, Value>;
  // Prepares one statement and steps it until it stops yielding rows, so a step error simply ends
  // the result. Each column is keyed by its result name, so two columns with the same name keep
  // only the last one.
  std::vector<Row> Query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::vector<Row> rows;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
      Row& row = rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(statement); ++c) {
        const int type = sqlite3_column_type(statement, c);
        // Text and blob bytes are both taken through the blob pointer with an explicit length, so
        // embedded zero bytes survive.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, c));
        // A braced list evaluates left to right, so the bytes are copied before the int64 and
        // double conversions. Those conversions may change the column's stored form and invalidate
        // the pointer.
        row[sqlite3_column_name(statement, c)] = {type, std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(statement, c))),
                                                  sqlite3_column_int64(statement, c), sqlite3_column_double(statement, c)};
      }
    }
    sqlite3_finalize(statement);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A table and its layout: tournament chooses the database, and number is the layout's number
// within it.
struct TableName {
  const char* name;
  bool tournament;
  int number;
};

// Ten player-database tables numbered 1 to 10 and seven tournament tables numbered 1 to 7. Each
// number must match the layout that LayoutOf fetches for that name.
constexpr TableName kTables[] = {
    {"PLAYERN", false, 1}, {"PLAYERGR", false, 2}, {"TOURN", false, 3},     {"TOURNEV", false, 4},
    {"CLUBDEF", false, 5}, {"CLUBGAME", false, 6}, {"ATTEND", false, 7},    {"PERCENT", false, 8},
    {"CLUBSANC", false, 9}, {"OARANK", false, 10}, {"FTINFO", true, 1},     {"FWKSHEET", true, 2},
    {"FINVOICE", true, 3}, {"FINVITEM", true, 4},  {"FBALANCE", true, 5},   {"FOFS", true, 6},
    {"TDINFO", true, 7},
};

const db::RecordLayout& LayoutOf(const TableName& t) {
  return t.tournament ? db::TournamentLayout(t.number) : db::PlayerLayout(t.number);
}

// The ISO form a stored MMDDYYYY date has, none for other texts.
std::optional<std::string> Iso(const std::string& date) {
  if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int month = std::stoi(date.substr(0, 2)), day = std::stoi(date.substr(2, 2));
  if (month < 1 || month > 12 || day < 1 || day > 28) return std::nullopt;
  return date.substr(4) + "-" + date.substr(0, 2) + "-" + date.substr(2, 2);
}

// Each test gets its own temporary root: the database is generated into root/db, and the export
// goes to root/out.db outside it.
class ExportTest : public ::testing::Test {
 public:
  // A fatal failure in SetUp makes gtest skip the test body.
  void SetUp() override {
    tool_ = BuiltToolPath("dbtool");
    if (tool_.empty()) FAIL() << "dbtool is not built beside this test program";
    fs::create_directories(Db());
  }

  std::string Db() const { return drives_.root() + "/db"; }
  std::string Out() const { return drives_.root() + "/out.db"; }
  std::string File(const std::string& name) const { return Db() + "/" + name; }
  ToolRun Dbtool(const std::string& arguments) { return RunTool(tool_, arguments, drives_.root()); }
  // The fatal assertion ends only this helper, so a calling test carries on after a failed
  // generate.
  void Generate(const std::string& options) {
    const ToolRun run = Dbtool("generate '" + Db() + "' " + options);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
  }
  // more is appended straight after the closing quote, so it must begin with a space, as in "
  // --csv '...'".
  ToolRun Export(const std::string& folder, const std::string& more = "") {
    return Dbtool("export '" + folder + "' --sqlite '" + Out() + "'" + more);
  }

  // Every file of the folder with its bytes and its time stamp.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> Files(const std::string& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& e : fs::directory_iterator(folder))
      files[e.path().filename()] = {TempDrives::ReadFile(e.path()), fs::last_write_time(e.path())};
    return files;
  }

  TempDrives drives_;
  std::string tool_;
};

// The SQLite value against the dump's text of the same field.
void ExpectSameValue(const Sqlite::Value* value, const std::string& dumped, bool binary) {
  const std::string bytes = Unescaped(dumped);
  if (value == nullptr || value->type == SQLITE_NULL) {
    EXPECT_EQ(Trim(bytes), "") << "null for a value";
    return;
  }
  switch (value->type) {
    case SQLITE_INTEGER: {
      int64_t expected = 0;
      if (binary) {
        for (char c : bytes) expected = expected << 8 | uint8_t(c);
      } else {
        expected = std::stoll(Trim(bytes));
      }
      EXPECT_EQ(value->integer, expected) << dumped;
      break;
    }
    case SQLITE_FLOAT: EXPECT_DOUBLE_EQ(value->real, std::strtod(Trim(bytes).c_str(), nullptr)) << dumped; break;
    default: EXPECT_EQ(value->text, bytes) << dumped;
  }
}

// Dump rows are compared with SQLite rows position by position, so dump must list records in
// ascending record order, as the ORDER BY RECORD query does.
TEST_F(ExportTest, EveryValueEqualsWhatDumpShows) {
  Generate(kLargeDatabase);
  const ToolRun run = Export(Db());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // The export's summary line must report no rejected records for a freshly generated database.
  EXPECT_NE(run.out.find(", 0 rejected\n"), std::string::npos) << run.out;
  Sqlite sqlite(Out());
  int64_t dates = 0;
  for (const TableName& t : kTables) {
    SCOPED_TRACE(t.name);
    const ToolRun dump_run = Dbtool("dump '" + Db() + "' " + t.name);
    ASSERT_EQ(dump_run.status, 0) << dump_run.err;
    const Dump dump = ParseDump(dump_run.out);
    const auto rows = sqlite.Query(std::string("SELECT * FROM \"") + t.name + "\" ORDER BY RECORD");
    ASSERT_EQ(rows.size(), dump.rows.size());
    // Every table must have rows, so an empty export cannot pass by comparing nothing.
    ASSERT_FALSE(rows.empty());
    const db::RecordLayout& layout = LayoutOf(t);
    for (size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(rows[r].at("RECORD").integer, std::stoll(dump.rows[r][0]));
      for (size_t f = 1; f < dump.names.size(); ++f) {
        SCOPED_TRACE(dump.names[f] + " of record " + dump.rows[r][0]);
        const auto column = rows[r].find(dump.names[f]);
        ExpectSameValue(column == rows[r].end() ? nullptr : &column->second, dump.rows[r][f],
                        layout.Field(int(f)).binary);
        const auto iso = rows[r].find(dump.names[f] + "_ISO");
        // An _ISO column is checked only where Iso accepts the stored text; for other texts its
        // value is not compared.
        if (iso == rows[r].end()) continue;
        const std::optional<std::string> expected = Iso(Unescaped(dump.rows[r][f]));
        if (expected) {
          ++dates;
          EXPECT_EQ(iso->second.text, *expected);
        }
      }
    }
  }
  // Counting the checked dates keeps the test from passing when no _ISO column turns up.
  EXPECT_GT(dates, 1000) << "the dates were compared";
}

// Older records read as the suite reads them: ATTEND's oldest format ends
// after SESSION_NO, and its records come with the current format's values.
TEST_F(ExportTest, OlderRecordsComeAsTheReadConvertsThem) {
  Generate("12 --older");
  ASSERT_EQ(Export(Db()).status, 0);
  Sqlite sqlite(Out());
  const auto rows = sqlite.Query("SELECT STRATUM, DIRECTION, PAIR_NO, BOARDS, SPARE FROM ATTEND");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    EXPECT_EQ(row.at("STRATUM").text, "1");
    EXPECT_EQ(row.at("DIRECTION").text, "1");
    EXPECT_EQ(row.at("PAIR_NO").integer, 0);
    EXPECT_EQ(row.at("BOARDS").type, SQLITE_INTEGER);
    EXPECT_EQ(row.at("SPARE").text, "");
  }
  const auto info = sqlite.Query("SELECT * FROM suite_info WHERE FILE = 'ATTEND.DAT'");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].at("RECORD_SIZE").integer, 38);
  EXPECT_EQ(info[0].at("FORMAT_LEVEL").integer, 2);
}

// The column list of an index as the file states it.
std::string IndexColumns(Sqlite& sqlite, const std::string& index) {
  const auto rows = sqlite.Query("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = '" + index + "'");
  if (rows.size() != 1) return "";
  const std::string& sql = rows[0].at("sql").text;
  return sql.substr(sql.find('(') + 1, sql.rfind(')') - sql.find('(') - 1);
}

// Keys whose text is not their columns' values alone: the first name cut
// to 8 characters, the player number's letter read as a digit, the
// balance's amount part. Their entries are the index's rows, in an order
// of their own.
const std::set<std::string> kKeysOfTheirOwnOrder = {"PLAYERN.K1", "PLAYERN.K2", "TDINFO.K1",
                                                    "TDINFO.K2",  "FBALANCE.K1", "FOFS.K1"};

TEST_F(ExportTest, EveryKeyFileListsTheRowsItsIndexOrders) {
  Generate(kLargeDatabase);
  ASSERT_EQ(Export(Db()).status, 0);
  Sqlite sqlite(Out());
  struct Key {
    const char* table;
    const char* file;
    int length;
    bool duplicates;
  };
  // length and duplicates are handed to ReadKeyFile for parsing. A file name need not begin with
  // its table's name: FTINFO.K2 is checked against FINVOICE rows.
  const Key keys[] = {
      {"PLAYERN", "PLAYERN.K1", 24, true},   {"PLAYERN", "PLAYERN.K2", 7, true},    {"PLAYERN", "PLAYERN.K3", 3, false},
      {"PLAYERGR", "PLAYERGR.K1", 6, false}, {"TOURN", "TOURN.K1", 10, false},      {"TOURNEV", "TOURNEV.K1", 14, false},
      {"TOURNEV", "TOURNEV.K2", 25, true},   {"TOURNEV", "TOURNEV.K3", 3, false},   {"CLUBDEF", "CLUBDEF.K1", 6, false},
      {"CLUBGAME", "CLUBGAME.K1", 19, false}, {"CLUBGAME", "CLUBGAME.K2", 5, true}, {"CLUBGAME", "CLUBGAME.K3", 3, false},
      {"ATTEND", "ATTEND.K1", 7, true},      {"ATTEND", "ATTEND.K2", 6, true},      {"ATTEND", "ATTEND.K3", 7, true},
      {"PERCENT", "PERCENT.K1", 11, true},   {"PERCENT", "PERCENT.K2", 16, true},   {"PERCENT", "PERCENT.K3", 3, true},
      {"CLUBSANC", "CLUBSANC.K1", 9, false}, {"OARANK", "OARANK.K1", 7, true},      {"OARANK", "OARANK.K2", 6, true},
      {"OARANK", "OARANK.K3", 7, true},      {"FTINFO", "FTINFO.K1", 10, false},    {"FWKSHEET", "FWKSHEET.K1", 26, true},
      {"FINVOICE", "FINVOICE.K1", 13, false}, {"FINVOICE", "FTINFO.K2", 3, false},  {"FINVITEM", "FINVITEM.K1", 7, true},
      {"FBALANCE", "FBALANCE.K1", 25, true}, {"FOFS", "FOFS.K1", 25, true},         {"TDINFO", "TDINFO.K1", 24, true},
      {"TDINFO", "TDINFO.K2", 7, false},     {"TDINFO", "TDINFO.K3", 3, false},
  };
  for (const Key& key : keys) {
    SCOPED_TRACE(key.file);
    const auto report = testing_support::ReadKeyFile(File(key.file), key.length, key.duplicates);
    // entries are used only after the reader finds the file sound.
    ASSERT_TRUE(report.sound());
    std::vector<int64_t> entries;
    for (const auto& e : report.entries) entries.push_back(e.record);
    const std::string columns = IndexColumns(sqlite, key.file);
    ASSERT_NE(columns, "");
    std::vector<int64_t> ordered;
    // Ties are broken by RECORD, so a key file with duplicate keys must list equal keys by
    // ascending record number.
    for (const auto& row : sqlite.Query(std::string("SELECT RECORD FROM \"") + key.table + "\" ORDER BY " + columns +
                                        ", RECORD"))
      ordered.push_back(row.at("RECORD").integer);
    ASSERT_FALSE(ordered.empty());
    // For these keys only the multiset of records is compared: any order passes, but each record
    // must appear as often as in the table.
    if (kKeysOfTheirOwnOrder.count(key.file) != 0) {
      std::sort(entries.begin(), entries.end());
      std::sort(ordered.begin(), ordered.end());
    }
    EXPECT_EQ(entries, ordered);
  }
}

TEST_F(ExportTest, DamagedRecordsLandInRejectedWithTheirBytes) {
  Generate("12");
  const db::RecordLayout& layout = db::PlayerLayout(1);
  // Byte offset of record 3, taking each PLAYERN record as 330 bytes starting at offset 0.
  const size_t slot = 3 * 330;
  {
    std::fstream f(File("PLAYERN.DAT"), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(slot + size_t(layout.LengthOffset(layout.FieldNumber("CITY")))));
    // The stream closes at the end of this block, so the write is on disk before the file is read
    // back and exported.
    f.put(char(200));
  }
  // Read after the damage, so the expected bytes include the written value.
  const std::string stored = TempDrives::ReadFile(File("PLAYERN.DAT")).substr(slot, 330);
  const ToolRun run = Export(Db());
  // Status 1 reports rejected records, while the database is still written and can be opened
  // below.
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find(", 1 rejected\n"), std::string::npos) << run.out;
  Sqlite sqlite(Out());
  const auto rejected = sqlite.Query("SELECT * FROM rejected");
  ASSERT_EQ(rejected.size(), 1u);
  EXPECT_EQ(rejected[0].at("TABLE").text, "PLAYERN");
  EXPECT_EQ(rejected[0].at("RECORD").integer, 3);
  EXPECT_EQ(rejected[0].at("BYTES").type, SQLITE_BLOB);
  EXPECT_EQ(rejected[0].at("BYTES").text, stored);
  EXPECT_NE(rejected[0].at("PROBLEM").text.find("CITY 200 for 16"), std::string::npos);
  EXPECT_TRUE(sqlite.Query("SELECT * FROM PLAYERN WHERE RECORD = 3").empty());
  // Of the twelve generated players, the one rejected leaves the other 11, and suite_info must
  // count them the same way.
  EXPECT_EQ(sqlite.Query("SELECT * FROM PLAYERN").size(), 11u);
  const auto info = sqlite.Query("SELECT REJECTED, RECORDS FROM suite_info WHERE FILE = 'PLAYERN.DAT'");
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].at("REJECTED").integer, 1);
  EXPECT_EQ(info[0].at("RECORDS").integer, 11);
}

// The folder is mounted read-only over itself: nothing can be written to
// it, and every file keeps its bytes and its time stamp.
TEST_F(ExportTest, ReadsAReadOnlyFolderAndChangesNothing) {
  Generate("30 --older --tournament");
  const auto before = Files(Db());
  const std::string ro = drives_.root() + "/ro";
  fs::create_directories(ro);
  ASSERT_EQ(std::system(("mount --bind '" + Db() + "' '" + ro + "' && mount -o remount,ro,bind '" + ro + "'").c_str()), 0);
  const ToolRun run = Dbtool("export '" + ro + "' --sqlite '" + Out() + "' --csv '" + drives_.root() + "/csv'");
  const auto during = Files(ro);
  // The mount is undone before any expectation is checked. The folder is then compared both as
  // seen through the mount and in place afterwards.
  std::system(("umount '" + ro + "'").c_str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(before == during);
  EXPECT_TRUE(before == Files(Db()));
  EXPECT_TRUE(fs::exists(drives_.root() + "/csv/PLAYERN.csv"));
}

// A folder holding only a foreign file must give status 1 with the message and no output file.
// Asking for neither output form is a usage error with its own status, 2.
TEST_F(ExportTest, AFolderWithoutADatabaseIsRefused) {
  TempDrives::WriteFile(File("README.TXT"), "no tables here");
  const ToolRun run = Export(Db());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("no data file of either database"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Out()));
  EXPECT_EQ(Dbtool("export '" + Db() + "'").status, 2) << "neither --sqlite nor --csv";
}

// A CSV file per table with a header row and the columns of the SQLite
// table; lines end in CR LF.
TEST_F(ExportTest, CsvFilesHaveTheColumnsOfTheTables) {
  Generate("12 --tournament");
  const std::string csv = drives_.root() + "/csv";
  ASSERT_EQ(Export(Db(), " --csv '" + csv + "'").status, 0);
  Sqlite sqlite(Out());
  for (const TableName& t : kTables) {
    SCOPED_TRACE(t.name);
    const std::string text = TempDrives::ReadFile(csv + "/" + t.name + ".csv");
    const std::string header = text.substr(0, text.find("\r\n"));
    std::string columns;
    for (const auto& row : sqlite.Query(std::string("SELECT name FROM pragma_table_info('") + t.name + "')"))
      columns += (columns.empty() ? "" : ",") + row.at("name").text;
    EXPECT_EQ(header, columns);
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(size_t(lines), 1 + sqlite.Query(std::string("SELECT RECORD FROM \"") + t.name + "\"").size());
  }
}

// Only a comma, a double quote, CR or LF forces quoting, and inner quotes are doubled. Leading
// blanks stay unquoted, and null and empty text both give an empty field. A blob is written with
// dump's escapes and then quoted here because it holds a comma.
TEST(CsvText, QuotesWhatRfc4180Requires) {
  using dbtool::ColumnValue;
  struct Case {
    ColumnValue value;
    const char* field;
  };
  const Case cases[] = {
      {ColumnValue::Text("SMITH"), "SMITH"},
      {ColumnValue::Text(""), ""},
      {ColumnValue::Null(), ""},
      {ColumnValue::Text("Smith, John"), "\"Smith, John\""},
      {ColumnValue::Text("the \"Aces\""), "\"the \"\"Aces\"\"\""},
      {ColumnValue::Text("two\r\nlines"), "\"two\r\nlines\""},
      {ColumnValue::Text("line\nfeed"), "\"line\nfeed\""},
      {ColumnValue::Text(" leading blank"), " leading blank"},
      {ColumnValue::Integer(-524288), "-524288"},
      {ColumnValue::Real(0.65), "0.65"},
      {ColumnValue::Real(12.5), "12.5"},
      {ColumnValue::Blob(std::string("A\x80,\\", 4)), "\"A\\x80,\\\\\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(dbtool::CsvValue(c.value), c.field);
  }
  // CsvRecord joins already formatted fields without quoting them again. An empty last field
  // leaves a trailing comma before the CR LF.
  EXPECT_EQ(dbtool::CsvRecord({"a", "\"b,c\"", ""}), "a,\"b,c\",\r\n");
}

}  // namespace
