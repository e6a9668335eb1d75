// Opening a tournament table: folder, location check, the record size in
// use (an older file's smaller stored size), the program-version check,
// the key files (re-created in repair mode), creation of a missing table,
// blanking, and the notice about an older format.
#include <cassert>
#include <memory>
#include <string>

#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_state.h"
#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"
#include "errors/error_handler.h"
#include "errors/location_check.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/conversions.h"
#include "support/suite_config.h"

namespace db {
namespace {

constexpr int kVersionWord = 2;
// The version as the box shows it: "  8.00" for a stored 800.
constexpr int kVersionWidth = 6;
constexpr int kVersionDecimals = 2;

void CheckFolder(const std::string& folder) {
  bool cancelled = false;
  if (errors::CheckLocation(cancelled, folder, 0) != 0) errors::StopProgram();
}

// The size to open with: the stored size when it is smaller than the
// table's. Outside repair and tournament mode such a file is of an older
// format that the user must repair.
int SizeToOpen(int table, int32_t stored, bool& older_format) {
  const int size = TournamentTable(table).record_size;
  if (stored <= 0 || stored >= size) return size;
  older_format = !TournamentRepairMode && !support::SuiteConfig.UseTournamentDb();
  return stored;
}

// In repair mode every stored size is adopted, so a size that is neither
// the table's nor that of an older format (which ends where one of its
// fields ends) would have the slots read and written misaligned: such a file
// is refused as a bad data file.
bool KnownStoredSize(int table, const std::string& folder, int32_t stored) {
  const std::string path = folder + std::string(TournamentTable(table).data_file);
  const bool exists = platform::FileExists(path);
  platform::TakeIoResult();
  if (!exists || IsTournamentRecordSize(table, stored)) return true;
  Fail(kBadDataFile, path);
  return false;
}

// An opened data file that asks for a newer program ends the program.
void CheckVersion(const RecordFile& data) {
  const int version = GetHeaderWord(data, kVersionWord);
  if (support::ProgramVersion() >= version) return;
  const std::string v = support::RealToText(kVersionWidth, kVersionDecimals, version / 100.0);
  dialogs::OkBox("This data base requires Tallymate Version " + v + " or newer.\r" +
                     "Install Tallymate version " + v + " or newer to access this data base.",
                 dialogs::kCentrePosition, 0);
  errors::LogLine("Tallymate Version " + v + " required for Data Base.", true);
}

// Opens (or, in repair mode, re-creates) the key files while all goes well;
// a created key file is written at once when the table is new.
void OpenKeys(int table, const std::string& folder, bool create, bool flush) {
  const TournamentTableDef& def = TournamentTable(table);
  TournamentTableState& state = TournamentTables[table];
  for (int k = 1; k <= def.key_count && LastOk; ++k) {
    const TournamentKeyDef& key = def.keys[k - 1];
    const std::string path = folder + std::string(key.file);
    state.keys[k - 1] = std::make_unique<KeyFile>();
    KeyFile& file = *state.keys[k - 1];
    if (create) {
      CreateKeyFile(file, path, key.length, key.duplicates);
      if (LastOk && flush) FlushKeyFile(file);
    } else {
      OpenKeyFile(file, path, key.length, key.duplicates);
    }
  }
}

// Closes and releases whatever of the table is open.
void ReleaseTable(int table, bool data_is_open) {
  TournamentTableState& state = TournamentTables[table];
  if (data_is_open) CloseRecordFile(*state.data);
  state.data.reset();
  for (auto& key : state.keys) {
    if (key && key->file.os_file.is_open()) CloseKeyFile(*key);
    key.reset();
  }
}

// Data file and key files; true when all of them are open. A data file
// that exists but cannot be opened is never created over.
bool OpenFiles(int table, const std::string& folder, int size) {
  const std::string data_path = folder + std::string(TournamentTable(table).data_file);
  TournamentTableState& state = TournamentTables[table];
  state.data = std::make_unique<RecordFile>();
  state.record_size = size;
  OpenRecordFile(*state.data, data_path, size);
  bool data_is_open = LastOk;
  if (data_is_open) {
    CheckVersion(*state.data);
    OpenKeys(table, folder, TournamentRepairMode, false);
  } else {
    const bool exists = platform::FileExists(data_path);
    platform::TakeIoResult();
    if (!exists && FatalError == 0) {
      CreateRecordFile(*state.data, data_path, size);
      data_is_open = state.data->os_file.is_open();
      if (LastOk) {
        FlushRecordFile(*state.data);
        OpenKeys(table, folder, true, true);
      }
    }
  }
  const bool ok = data_is_open && LastOk && FatalError == 0;
  if (!ok) ReleaseTable(table, data_is_open);
  return ok;
}

void RefuseOlderFormat() {
  if (VersionNoticeShown) errors::StopProgram();
  VersionNoticeShown = true;
  dialogs::OkBox("The data base does not conform to the current version\rof Tallymate.  "
                 "Select Data Base Maintenance Option 6\r(Repair damaged data base) to bring it up to date.",
                 dialogs::kCentrePosition, 0);
  errors::LogLine("Data base version change.  ReIndex.", true);
}

// A closed table's files, at the size its stored record size asks for. A
// data file that is there but whose header cannot be read fails the open
// as one that cannot be opened does (IoError set, LastOk false): taken for
// absent, it would be opened at the table's size, its slots read misaligned.
bool OpenClosedTable(int table, const std::string& folder, bool& older_format) {
  const std::optional<int32_t> stored = StoredRecordSize(table, 0);
  if (!stored) {
    LastOk = false;
    return false;
  }
  if (TournamentRepairMode && !KnownStoredSize(table, folder, *stored)) return false;
  return OpenFiles(table, folder, SizeToOpen(table, *stored, older_format));
}

}  // namespace

bool OpenTournamentTable(int table) {
  assert(table >= 1 && table <= kTournamentTableCount);
  const std::string folder = TournamentTableFolder(table);
  CheckFolder(folder);
  bool older_format = false;
  const bool ok = TournamentTableOpen(table) || OpenClosedTable(table, folder, older_format);
  if (ok) {
    TournamentRecordNo(table) = 0;
    BlankTournamentRecords(table);
    TournamentHasCurrent(table) = UsedRecordCount(TournamentDataFile(table)) > 0;
  }
  CurrentTournamentTable = table;
  if (older_format) RefuseOlderFormat();
  return ok;
}

}  // namespace db
