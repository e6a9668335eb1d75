// The SQLite file and the CSV folder.
#include "export_sinks.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "csv_text.h"
#include "export_schema.h"
#include "sqlite_file.h"

namespace dbtool {
namespace {

namespace fs = std::filesystem;

// Files are written under this suffix and renamed only when they are complete, so a failed export
// leaves any earlier file at the target untouched.
constexpr const char* kPartial = ".partial";

// Replaces `target` with the finished file at `partial`.
void PutInPlace(const std::string& partial, const std::string& target) {
  // An error from remove is ignored, for example when there is no target yet. rename has no
  // error_code, so its failure throws.
  std::error_code error;
  fs::remove(target, error);
  fs::rename(partial, target);
}

class SqliteOutput : public ExportSink {
 public:
  // Removes any stale partial file, which throws if that fails. BEGIN opens a single transaction
  // that Finish commits for all tables.
  explicit SqliteOutput(const std::string& path) : path_(path), partial_(path + kPartial) {
    fs::remove(partial_);
    file_.emplace(partial_);
    file_->Execute("BEGIN");
  }
  // This runs only when Finish did not complete. The statement is released before the file, and
  // then the partial file is deleted.
  ~SqliteOutput() override {
    if (finished_) return;
    insert_.reset();
    file_.reset();
    std::error_code error;
    fs::remove(partial_, error);
  }

  // Keeps the table for EndTable's index statements. The insert has one ? per column.
  void BeginTable(const OutputTable& table) override {
    table_ = table;
    file_->Execute(table.create_sql);
    std::string sql = "INSERT INTO " + SqlName(table.name) + " VALUES (";
    for (size_t c = 0; c < table.columns.size(); ++c) sql += c ? ", ?" : "?";
    insert_.emplace(file_->Handle(), sql + ")");
  }

  // SQLite parameters are 1-based, so column c binds at c + 1.
  void Row(const std::vector<ColumnValue>& row) override {
    using Kind = ColumnValue::Kind;
    for (size_t c = 0; c < row.size(); ++c) {
      const ColumnValue& v = row[c];
      const int at = int(c) + 1;
      switch (v.kind) {
        case Kind::kNull: insert_->BindNull(at); break;
        case Kind::kInteger: insert_->BindInteger(at, v.integer); break;
        case Kind::kReal: insert_->BindReal(at, v.real); break;
        case Kind::kText: insert_->BindText(at, v.bytes); break;
        case Kind::kBlob: insert_->BindBlob(at, v.bytes); break;
      }
    }
    insert_->Run();
  }

  // A unique index over keys that collide (a database in need of repair)
  // is made without UNIQUE, with a note.
  void EndTable() override {
    // The insert statement is released before the indexes are made; the indexes are built after
    // all the rows.
    insert_.reset();
    for (const std::string& sql : table_.index_sql) {
      try {
        file_->Execute(sql);
      } catch (const SqliteError& e) {
        const std::string plain = PlainIndexSql(sql);
        // A failure of a statement without UNIQUE is thrown on unchanged.
        if (plain == sql) throw;
        std::fprintf(stderr, "dbtool: %s: %s; its index is made without UNIQUE\n", table_.name.c_str(), e.what());
        file_->Execute(plain);
      }
    }
  }

  // Commits and closes before the rename. finished_ is set last, so a throw before that leaves the
  // destructor to delete the partial file.
  void Finish() override {
    file_->Execute("COMMIT");
    file_->Close();
    file_.reset();
    PutInPlace(partial_, path_);
    finished_ = true;
  }

 private:
  static std::string PlainIndexSql(const std::string& sql) {
    const std::string unique = "CREATE UNIQUE ";
    return sql.starts_with(unique) ? "CREATE " + sql.substr(unique.size()) : sql;
  }

  std::string path_, partial_;
  std::optional<SqliteFile> file_;
  std::optional<SqliteStatement> insert_;
  OutputTable table_;
  bool finished_ = false;
};

// Writes one file per table, NAME.csv.partial, and renames it to NAME.csv in EndTable.
class CsvOutput : public ExportSink {
 public:
  // Creates the folder and any missing parents; a failure throws.
  explicit CsvOutput(const std::string& folder) : folder_(folder) { fs::create_directories(folder_); }
  // The stream is open only while a table is in progress, which means an exception interrupted it;
  // that table's partial file is deleted.
  ~CsvOutput() override {
    if (!out_.is_open()) return;
    out_.close();
    std::error_code error;
    fs::remove(Partial(), error);
  }

  // name_ must be set before Partial() is used, since the path is built from it.
  void BeginTable(const OutputTable& table) override {
    name_ = table.name;
    out_.open(Partial(), std::ios::binary | std::ios::trunc);
    if (!out_) throw std::runtime_error("cannot write " + Partial());
    std::vector<std::string> header;
    for (const std::string& column : table.columns) header.push_back(CsvField(column));
    Write(CsvRecord(header));
  }

  void Row(const std::vector<ColumnValue>& row) override {
    fields_.clear();
    for (const ColumnValue& value : row) fields_.push_back(CsvValue(value));
    Write(CsvRecord(fields_));
  }

  void EndTable() override {
    out_.close();
    // A failed close sets the stream's failbit, which this test catches.
    if (!out_) throw std::runtime_error("cannot write " + Partial());
    PutInPlace(Partial(), (fs::path(folder_) / (name_ + ".csv")).string());
  }

  // Each file was already put in place by EndTable, so nothing is left to do.
  void Finish() override {}

 private:
  std::string Partial() const { return (fs::path(folder_) / (name_ + ".csv" + kPartial)).string(); }
  void Write(const std::string& text) {
    out_.write(text.data(), std::streamsize(text.size()));
    if (!out_) throw std::runtime_error("cannot write " + Partial());
  }

  std::string folder_, name_;
  std::ofstream out_;
  std::vector<std::string> fields_;
};

}  // namespace

// Construction opens the partial file and the transaction at once, so it can throw.
std::unique_ptr<ExportSink> SqliteSink(const std::string& path) { return std::make_unique<SqliteOutput>(path); }
std::unique_ptr<ExportSink> CsvSink(const std::string& folder) { return std::make_unique<CsvOutput>(folder); }

}  // namespace dbtool
