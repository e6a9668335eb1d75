// Where the export writes: a SQLite file, or a folder of CSV files. Each
// output is built beside its final name and put in place only when it is
// complete, so that a failed export leaves no half-written file behind.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "column_value.h"

namespace dbtool {

struct OutputTable {
  std::string name;
  std::vector<std::string> columns;
  std::string create_sql;
  std::vector<std::string> index_sql;
};

class ExportSink {
 public:
  virtual ~ExportSink() = default;
  virtual void BeginTable(const OutputTable& table) = 0;
  virtual void Row(const std::vector<ColumnValue>& row) = 0;
  virtual void EndTable() = 0;
  // Puts the output in place. Throws on failure, like every other call.
  virtual void Finish() = 0;
};

// The whole SQLite file in one transaction, rows through one prepared
// statement per table, the indexes made after a table's rows.
std::unique_ptr<ExportSink> SqliteSink(const std::string& path);
// One NAME.csv per table in the folder (made when missing).
std::unique_ptr<ExportSink> CsvSink(const std::string& folder);

}  // namespace dbtool
