// The tables dbtool works on: the player database's eleven and the
// tournament database's seven, each with its data file, record sizes, key
// files, field layout and numbering field, in one shape for both.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "db/records/record_layouts.h"

namespace dbtool {

enum class Database { kPlayer, kTournament };

struct KeyInfo {
  std::string file;  // "PLAYERN.K1"
  int length;        // key length, 0..40
  bool duplicates;
};

struct TableInfo {
  Database database;
  int number;                    // 1..11 (player) or 1..7 (tournament)
  std::string name;              // "PLAYERN"
  std::string data_file;         // "PLAYERN.DAT"
  int record_size;               // the current record size
  std::vector<int> older_sizes;  // record sizes of the older formats
  std::vector<KeyInfo> keys;     // key files 1..3
  const db::RecordLayout* layout;
  // The field whose 3-byte number the header's HeaderLong keeps the highest
  // of (0 for none), and what is subtracted from it before the comparison.
  int numbering_field = 0;
  int32_t numbering_base = 0;
};

// Player tables 1..11, then tournament tables 1..7.
const std::vector<TableInfo>& AllTables();

// The name of field i as dump and export show it: the dictionary's, or F1,
// F2, ... where it gives none (the tournament tables).
std::string ColumnName(const db::RecordLayout& layout, int i);

// The table of that name ("playern", "PLAYERN.DAT"); null when none.
const TableInfo* FindTable(const std::string& name);

}  // namespace dbtool
