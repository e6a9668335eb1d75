// Export shapes built from the field dictionary and its type, key and link
// data.
#include "export_schema.h"

#include <algorithm>

#include "record_as_read.h"

namespace dbtool {
namespace {

namespace d = db::dictionary;
using d::FieldType;

bool Tournament(const TableInfo& table) { return table.database == Database::kTournament; }

FieldType TypeOf(const TableInfo& table, int field) { return d::TypeOf(Tournament(table), table.number, field); }

// Dates are declared TEXT; their ISO form goes in a separate column.
const char* DeclaredType(FieldType type) {
  switch (type) {
    case FieldType::kInteger: return "INTEGER";
    case FieldType::kReal: return "REAL";
    case FieldType::kBlob: return "BLOB";
    case FieldType::kText:
    case FieldType::kDate: break;
  }
  return "TEXT";
}

// The column must exist in the shape, because the result of find_if is used without comparing it
// with end. iso is true only for a date field.
std::string ColumnOf(const ExportTable& shape, int field, bool iso) {
  const auto it = std::find_if(shape.columns.begin(), shape.columns.end(),
                               [&](const ExportColumn& c) { return c.field == field && c.iso == iso; });
  return SqlName(it->name);
}

// Overwrites the slot when the row already has it and appends otherwise, so one vector can be
// reused across records.
void AddValue(std::vector<ColumnValue>& row, size_t at, ColumnValue value) {
  if (at < row.size()) row[at] = std::move(value);
  else row.push_back(std::move(value));
}

}  // namespace

// Wraps the name in double quotes and doubles each quote inside, so a"b becomes "a""b".
std::string SqlName(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Column 0 is RECORD, then one column per field in order, with NAME_ISO directly after each date
// field. Fields A, B (a date) and C give RECORD, A, B, B_ISO, C.
ExportTable ExportShape(const TableInfo& table) {
  ExportTable shape{&table, {{"RECORD", 0, false}}};
  for (int i = 1; i <= table.layout->FieldCount(); ++i) {
    const std::string name = ColumnName(*table.layout, i);
    shape.columns.push_back({name, i, false});
    if (TypeOf(table, i) == FieldType::kDate) shape.columns.push_back({name + "_ISO", i, true});
  }
  return shape;
}

std::string CreateTableSql(const ExportTable& shape, const std::vector<const TableInfo*>& exported) {
  const TableInfo& table = *shape.table;
  // INTEGER PRIMARY KEY makes RECORD the SQLite rowid.
  std::string sql = "CREATE TABLE " + SqlName(table.name) + " (" + SqlName("RECORD") + " INTEGER PRIMARY KEY";
  // Starts at 1 because RECORD was declared above.
  for (size_t c = 1; c < shape.columns.size(); ++c) {
    const ExportColumn& column = shape.columns[c];
    sql += ", " + SqlName(column.name) + " " + (column.iso ? "TEXT" : DeclaredType(TypeOf(table, column.field)));
  }
  // Considers only the links in which this table is the child.
  for (const d::TableLink& link : d::kLinks) {
    if (link.tournament != Tournament(table) || link.child != table.number) continue;
    // Counts the links that share this child field; more than one means the field can point into
    // more than one table.
    const auto parents = std::count_if(std::begin(d::kLinks), std::end(d::kLinks), [&](const d::TableLink& l) {
      return l.tournament == link.tournament && l.child == link.child && l.child_field == link.child_field;
    });
    // A field that links to records of either of two tables (ATTEND's HASH)
    // names no one parent table.
    if (parents != 1) continue;
    // A foreign key is written only when the parent table is among the exported ones.
    const auto parent = std::find_if(exported.begin(), exported.end(), [&](const TableInfo* t) {
      return Tournament(*t) == link.tournament && t->number == link.parent;
    });
    if (parent == exported.end()) continue;
    // The foreign key goes from the child field's plain column to the parent's column for the
    // linked field.
    sql += ", FOREIGN KEY (" + ColumnOf(shape, link.child_field, false) + ") REFERENCES " + SqlName((*parent)->name) +
           " (" + SqlName(ColumnName(*(*parent)->layout, link.parent_field)) + ")";
  }
  return sql + ")";
}

std::vector<std::string> CreateIndexSql(const ExportTable& shape) {
  const TableInfo& table = *shape.table;
  std::vector<std::string> statements;
  // Key numbers are 1-based and match the positions in table.keys, giving one index per key file.
  for (int k = 1; k <= int(table.keys.size()); ++k) {
    const d::KeyFields& key = d::KeyFieldsOf(Tournament(table), table.number, k);
    std::string columns;
    for (int field : key.fields) {
      // A 0 ends the key's field list.
      if (field == 0) break;
      const FieldType type = TypeOf(table, field);
      // A date field is indexed by its _ISO column; every other field is indexed by its plain
      // column.
      columns += (columns.empty() ? "" : ", ") + ColumnOf(shape, field, type == FieldType::kDate);
      if (key.upper && type == FieldType::kText) columns += " COLLATE NOCASE";
    }
    const KeyInfo& file = table.keys[size_t(k - 1)];
    // The index takes the key file's name and is UNIQUE unless that key file allows duplicates.
    statements.push_back(std::string("CREATE ") + (file.duplicates ? "" : "UNIQUE ") + "INDEX " + SqlName(file.file) +
                         " ON " + SqlName(table.name) + " (" + columns + ")");
  }
  return statements;
}

void RowValues(const ExportTable& shape, int32_t record_no, std::span<const uint8_t> record,
               std::vector<ColumnValue>& row) {
  const TableInfo& table = *shape.table;
  // Column 0 is the slot number, matching RECORD in the shape.
  AddValue(row, 0, ColumnValue::Integer(record_no));
  size_t at = 1;
  for (int i = 1; i <= table.layout->FieldCount(); ++i) {
    const FieldType type = TypeOf(table, i);
    const std::string text = FieldText(*table.layout, i, record);
    // The conversion takes the dictionary type and the layout's binary flag for the field.
    AddValue(row, at++, ToColumnValue(type, table.layout->Field(i).binary, text));
    if (type != FieldType::kDate) continue;
    const std::optional<std::string> iso = IsoDate(text);
    // A date that IsoDate cannot convert gets NULL in its ISO column.
    AddValue(row, at++, iso ? ColumnValue::Text(*iso) : ColumnValue::Null());
  }
  // Trims any values left from a longer earlier row.
  row.resize(at);
}

}  // namespace dbtool
