// The rebuild of one table: new key files, every slot checked, and the
// survivors either copied into a temporary data file that then replaces the
// old one, or (without room on the drive) kept in place.
//
// The temporary file lies beside the data file, named as it up to its first
// dot with ".TMP" ("PLAYERN.DAT" -> "PLAYERN.TMP"). It is a complete data
// file at the table's current record size; slot 0 carries the old file's
// header word 1 (the file-set stamp), the highest number as its header long,
// and the old slot 0's bytes after the header. Until it replaces the data
// file in one rename the old data file is untouched, so a stop in between
// leaves the club's records intact (and a .TMP file that the next repair
// creates again).
#pragma once
#include <cstdint>
#include <string>

#include "db/repair/repair_target.h"

namespace db::repair {

// What a run keeps across its tables.
struct RepairRun {
  int32_t total = 0;           // live records expected in all tables
  int32_t done = 0;            // records kept so far
  bool damaged_found = false;  // a record was dropped for a colliding key
  std::string drive;           // "C:": the drive whose free space decides
  // Told the table and the progress beside the progress window (none: not).
  void (*observer)(const std::string& data_file, int32_t done, int32_t total) = nullptr;
};

// The temporary file's name for a data file's name, at most 14 characters.
std::string TempFileName(const std::string& data_file_name);

// Rebuilds the table of the database. The table is closed afterwards.
void RepairTable(RepairTarget& target, int table, RepairRun& run);

}  // namespace db::repair
