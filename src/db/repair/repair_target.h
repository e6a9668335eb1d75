// The two databases as the repair's table procedure sees them: the player
// database (tables 1..11) and the tournament database (tables 1..7), each
// with its own open, close, keys, record buffer, record check and sizes.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "db/repair/repair_catalogue.h"

namespace db::repair {

class RepairTarget {
 public:
  virtual ~RepairTarget() = default;

  // Opening in repair mode re-creates the key files empty and leaves the
  // repair's defaults (repair_defaults.h) in the record buffer. A table
  // still open (an error struck while it was) is first given up unwritten.
  virtual bool Open(int table) = 0;
  virtual void Close(int table) = 0;

  virtual RecordFile& Data(int table) = 0;
  virtual int KeyCount(int table) const = 0;
  virtual KeyFile& Key(int table, int key) = 0;
  virtual std::string BuildKey(int table, int key) = 0;

  // The table's record buffer and current record number.
  virtual std::span<uint8_t> Buffer(int table) = 0;
  virtual int32_t& CurrentRecord(int table) = 0;
  // The record size the data file was opened with.
  virtual int OpenedSize(int table) const = 0;
  virtual int TempRecordSize(int table) const = 0;
  // The record size of the table's current format at the configured level:
  // what an empty table is made with.
  virtual int FreshRecordSize(int table) const = 0;
  // The table's current record size, which its open uses for a data file
  // that stores no size of the table's.
  virtual int CurrentRecordSize(int table) const = 0;
  // A record size a data file of the table may store (the open uses it).
  virtual bool KnownRecordSize(int table, int32_t size) const = 0;
  // Checks the buffer's record and brings it to the current format.
  virtual bool CheckRecord(int table) = 0;

  // The table's folder; known before the table is opened.
  virtual std::string Folder(int table) const = 0;
  virtual std::string DataFileName(int table) const = 0;
  virtual NumberingField Numbering(int table) const = 0;
  virtual const RecordLayout& Layout(int table) const = 0;
  // The player database (whose PLAYERN and PLAYERGR feed the club list).
  virtual bool IsPlayerDatabase() const = 0;
};

RepairTarget& PlayerTarget();
RepairTarget& TournamentTarget();

}  // namespace db::repair
