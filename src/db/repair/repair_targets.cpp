// The player and the tournament database behind the repair's table
// procedure.
#include <cassert>
#include <string>

#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/repair/repair_defaults.h"
#include "db/repair/repair_target.h"
#include "db/records/record_check.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"
#include "support/suite_config.h"

namespace db::repair {
namespace {

// Adapts the player database's per-table free functions to the RepairTarget interface that
// TableRebuild drives; each method passes the table number straight through.
class PlayerDatabase final : public RepairTarget {
 public:
  // The open blanks the table's buffer; the defaults for the fields older
  // formats lack go in after it.
  bool Open(int table) override {
    AbandonPlayerTable(table);
    // When the open fails, no defaults are written and false goes back, so RepairTable reports the
    // failure and rebuilds nothing.
    if (!OpenPlayerTable(table)) return false;
    WriteRepairDefaults(table);
    return true;
  }
  void Close(int table) override { ClosePlayerTable(table); }
  RecordFile& Data(int table) override { return TableDataFile(table); }
  int KeyCount(int table) const override { return PlayerTable(table).key_count; }
  KeyFile& Key(int table, int key) override { return TableKeyFile(table, key); }
  std::string BuildKey(int table, int key) override { return db::BuildKey(table, key); }
  std::span<uint8_t> Buffer(int table) override { return TableBuffer(table); }
  // A reference: the scan writes each slot number here before it checks the record and builds its
  // keys.
  int32_t& CurrentRecord(int table) override { return CurrentRecordNo(table); }
  int OpenedSize(int table) const override { return TableRecordSize(table); }
  int TempRecordSize(int table) const override {
    // The temporary file's slot size depends on the suite's size class as well as on the size the
    // file was opened at.
    return PlayerTempRecordSize(table, support::SuiteConfig.DbSizeClass(), OpenedSize(table));
  }
  int FreshRecordSize(int table) const override {
    // Passing 0 where the opened size goes gives the size of a newly created file, which is used
    // when a data file too short or never written is renewed empty.
    return PlayerTempRecordSize(table, support::SuiteConfig.DbSizeClass(), 0);
  }
  int CurrentRecordSize(int table) const override { return PlayerTable(table).record_size; }
  // When the size stored in the header fails this test, the renewal check falls back to
  // CurrentRecordSize.
  bool KnownRecordSize(int table, int32_t size) const override { return IsTableRecordSize(table, size); }
  bool CheckRecord(int table) override {
    // Checks the buffer at the size the file was opened at, under LookupMode; the tournament check
    // takes neither value.
    return CheckPlayerRecord(table, TableBuffer(table), OpenedSize(table), LookupMode);
  }
  std::string Folder(int table) const override { return PlayerTableFolder(table); }
  std::string DataFileName(int table) const override { return std::string(PlayerTable(table).data_file); }
  NumberingField Numbering(int table) const override { return PlayerNumbering(table); }
  const RecordLayout& Layout(int table) const override { return PlayerLayout(table); }
  // TableRebuild handles the club lists, street moves and lookup stamps only when this is true, so
  // a tournament table with the same number never gets them.
  bool IsPlayerDatabase() const override { return true; }
};

// Has the same interface as PlayerDatabase, but its Open writes no repair defaults and its record
// sizes do not depend on the suite's size class.
class TournamentDatabase final : public RepairTarget {
 public:
  bool Open(int table) override {
    AbandonTournamentTable(table);
    return OpenTournamentTable(table);
  }
  void Close(int table) override { CloseTournamentTable(table); }
  RecordFile& Data(int table) override { return TournamentDataFile(table); }
  int KeyCount(int table) const override { return TournamentTable(table).key_count; }
  KeyFile& Key(int table, int key) override { return TournamentKeyFile(table, key); }
  std::string BuildKey(int table, int key) override { return BuildTournamentKey(table, key); }
  std::span<uint8_t> Buffer(int table) override { return TournamentBuffer(table); }
  int32_t& CurrentRecord(int table) override { return TournamentRecordNo(table); }
  int OpenedSize(int table) const override { return TournamentRecordSize(table); }
  int TempRecordSize(int table) const override { return TournamentTempRecordSize(table, OpenedSize(table)); }
  // As with players, 0 in place of the opened size yields the fresh file's size.
  int FreshRecordSize(int table) const override { return TournamentTempRecordSize(table, 0); }
  int CurrentRecordSize(int table) const override { return TournamentTable(table).record_size; }
  bool KnownRecordSize(int table, int32_t size) const override { return IsTournamentRecordSize(table, size); }
  bool CheckRecord(int table) override { return CheckTournamentRecord(table, TournamentBuffer(table)); }
  std::string Folder(int table) const override { return TournamentTableFolder(table); }
  std::string DataFileName(int table) const override { return std::string(TournamentTable(table).data_file); }
  NumberingField Numbering(int table) const override { return TournamentNumbering(table); }
  const RecordLayout& Layout(int table) const override { return TournamentLayout(table); }
  bool IsPlayerDatabase() const override { return false; }
};

}  // namespace

RepairTarget& PlayerTarget() {
  // A function-local static, built on the first call; every caller receives the same object, and
  // the reference stays valid for the rest of the run.
  static PlayerDatabase database;
  return database;
}

RepairTarget& TournamentTarget() {
  static TournamentDatabase database;
  return database;
}

}  // namespace db::repair
