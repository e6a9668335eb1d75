// The shape of an exported table: its columns, the statements that create
// it, its indexes and its foreign keys, and the row of values a record
// gives. The SQLite file and the CSV files have the same columns.
//
//   COLUMN         FROM
//   RECORD         the record's slot number (SQLite: the rowid)
//   FIELD          each field, named as in the dictionary (F1, F2, ... in
//                  the tournament tables), typed as the dictionary says
//   FIELD_ISO      beside each date field: the date in ISO 8601 form
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "column_value.h"
#include "table_catalog.h"

namespace dbtool {

struct ExportColumn {
  std::string name;
  int field = 0;     // 0: the record number
  bool iso = false;  // the ISO form of a date field
};

struct ExportTable {
  const TableInfo* table;
  std::vector<ExportColumn> columns;
};

ExportTable ExportShape(const TableInfo& table);

// CREATE TABLE with its foreign keys to the parents among `exported`.
std::string CreateTableSql(const ExportTable& shape, const std::vector<const TableInfo*>& exported);
// One CREATE INDEX per key file: on the key's columns in its order (a date
// by its ISO column, an upper-cased key's texts without regard to case);
// UNIQUE where the key file refuses duplicates.
std::vector<std::string> CreateIndexSql(const ExportTable& shape);

// The values of a record read as the suite reads it, in column order.
void RowValues(const ExportTable& shape, int32_t record_no, std::span<const uint8_t> record,
               std::vector<ColumnValue>& row);

// Quoted as an SQL name.
std::string SqlName(const std::string& name);

}  // namespace dbtool
