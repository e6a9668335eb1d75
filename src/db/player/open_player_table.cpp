// Opening a player table: folder choice, location check, version check,
// stored record size, data and key files (created when the data file does
// not exist yet), the file-set stamp check, blanking and the markers.
#include <cassert>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "db/player/player_db.h"
#include "db/records/record_dictionary.h"
#include "db/player/player_records.h"
#include "db/player/table_state.h"
#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"
#include "errors/error_handler.h"
#include "errors/location_check.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "support/conversions.h"
#include "support/paths.h"
#include "support/suite_config.h"

namespace db {
namespace {

constexpr int kWrapColumns = 70;

void ChooseFolder(int table) { PlayerDbFolder = PlayerTableFolder(table); }

std::string PathOf(std::string_view name) { return PlayerDbFolder + std::string(name); }

void CheckFolder() {
  bool cancelled = false;
  if (errors::CheckLocation(cancelled, PlayerDbFolder, 0) != 0) errors::StopProgram();
}

// Tables 2..11 refuse a program older than the version their file asks for.
void CheckVersion(int table) {
  if (table == dictionary::kPlayern) return;
  const int version = PeekHeaderInt(PathOf(PlayerTable(table).data_file), header_offset::kVersion) & 0xFFFF;
  if (support::ProgramVersion() >= version) return;
  const std::string v = support::RealToText(4, 2, version / 100.0);
  dialogs::InfoBeep();
  dialogs::OkBox("This data base requires Tallymate Version " + v + " or newer.\r" +
                     "Install Tallymate version " + v + " or newer to access this data base.",
                 dialogs::kCentrePosition, 0);
  errors::LogLine("Tallymate Version " + v + " required for Data Base.", true);
}

// The data file's stored record size, 0 for a file not there yet. A file
// that is there but whose header cannot be read fails the open as a data
// file that cannot be opened does (IoError set, LastOk false): taken for
// absent, it would be opened at the current size (and in repair mode
// adopted at it), its slots read misaligned.
std::optional<int32_t> StoredSize(int table) {
  std::optional<int32_t> stored = ReadHeaderInt(PathOf(PlayerTable(table).data_file), header_offset::kRecordSize);
  if (!stored) LastOk = false;
  return stored;
}

// In repair mode every stored size is adopted, so a size that is none of
// the table's (current or by format level) would have the slots read and
// written misaligned: such a file is refused as a bad data file.
bool KnownStoredSize(int table, int32_t stored) {
  const std::string path = PathOf(PlayerTable(table).data_file);
  const bool exists = platform::FileExists(path);
  platform::TakeIoResult();
  if (!exists || IsTableRecordSize(table, stored)) return true;
  Fail(kBadDataFile, path);
  return false;
}

// The size to open with: the stored size when it is smaller than the
// current one, the format level's size for a file not there yet. A file
// smaller than even its level's size is of an older format.
int SizeToOpen(int table, int32_t stored, bool& needs_upgrade) {
  const PlayerTableDef& def = PlayerTable(table);
  if (!def.HasLevelSizes()) return def.record_size;
  const int level_size = CreationRecordSize(table, support::SuiteConfig.DbSizeClass());
  if (stored == 0) return level_size;
  if (stored > 0 && stored < def.record_size) {
    needs_upgrade = stored < level_size && !RepairMode && !support::SuiteConfig.UseTournamentDb();
    return stored;
  }
  return def.record_size;
}

// Before key 2 of CLUBGAME is opened: an existing key file of another page
// size is of an older format.
bool OlderClubgameKey(int table, int key) {
  if (table != dictionary::kClubgame || key != 2 || RepairMode) return false;
  const KeyDef& def = PlayerTable(table).keys[1];
  const std::string path = PathOf(def.file);
  const bool exists = platform::FileExists(path);
  platform::TakeIoResult();
  return exists && PeekHeaderInt(path, header_offset::kRecordSize) != PageSize(def.length);
}

// Opens (or, in repair mode, re-creates) the key files of an opened data file.
void OpenKeys(int table, bool& needs_upgrade) {
  const PlayerTableDef& def = PlayerTable(table);
  PlayerTableFiles& open = PlayerFiles[table];
  for (int k = 1; k <= def.key_count && LastOk; ++k) {
    if (OlderClubgameKey(table, k)) {
      needs_upgrade = true;
      LastOk = false;
      return;
    }
    const KeyDef& key = def.keys[k - 1];
    open.keys[k - 1] = std::make_unique<KeyFile>();
    if (RepairMode) {
      CreateKeyFile(*open.keys[k - 1], PathOf(key.file), key.length, key.duplicates);
    } else {
      OpenKeyFile(*open.keys[k - 1], PathOf(key.file), key.length, key.duplicates);
    }
  }
}

// Creates a missing table: empty key files, then an empty data file. The
// data file comes last because its presence makes the table: a creation cut
// short leaves no data file, and the next open creates the table afresh over
// whatever key files were left, where a data file without its key files
// would be refused by every open until a repair.
void CreateTable(int table, int size) {
  const PlayerTableDef& def = PlayerTable(table);
  PlayerTableFiles& open = PlayerFiles[table];
  LastOk = true;  // the failed open of the data file led here
  for (int k = 1; k <= def.key_count && LastOk; ++k) {
    const KeyDef& key = def.keys[k - 1];
    open.keys[k - 1] = std::make_unique<KeyFile>();
    CreateKeyFile(*open.keys[k - 1], PathOf(key.file), key.length, key.duplicates);
    if (LastOk) FlushKeyFile(*open.keys[k - 1]);
  }
  if (!LastOk) return;
  CreateRecordFile(*open.data, PathOf(def.data_file), size);
  if (LastOk) FlushRecordFile(*open.data);
}

// Closes and releases whatever of the table is open.
void ReleaseTable(int table, bool data_is_open) {
  PlayerTableFiles& open = PlayerFiles[table];
  if (data_is_open) CloseRecordFile(*open.data);
  open.data.reset();
  for (auto& key : open.keys) {
    if (key && key->file.os_file.is_open()) CloseKeyFile(*key);
    key.reset();
  }
}

// Data file and key files; true when all of them are open.
bool OpenFiles(int table, int size, bool& needs_upgrade) {
  const std::string data_path = PathOf(PlayerTable(table).data_file);
  PlayerTableFiles& open = PlayerFiles[table];
  open.data = std::make_unique<RecordFile>();
  open.record_size = size;
  OpenRecordFile(*open.data, data_path, size);
  bool data_is_open = LastOk;
  if (data_is_open) {
    OpenKeys(table, needs_upgrade);
  } else {
    // A file that exists but cannot be opened is never created over.
    const bool exists = platform::FileExists(data_path);
    platform::TakeIoResult();
    if (!exists && FatalError == 0) {
      CreateTable(table, size);
      data_is_open = open.data->os_file.is_open();
    }
  }
  const bool ok = data_is_open && LastOk && FatalError == 0;
  if (!ok) ReleaseTable(table, data_is_open);
  return ok;
}

void RefuseMismatch(int table) {
  const std::string files =
      "Files " + std::string(PlayerTable(table).data_file) + " and " + "PLAYERN.DAT" + " do not match.";
  dialogs::InfoBeep();
  dialogs::BeepOkBox(files + "\r" + "Select Data Base Maintenance Option 7 (Reinitialize data base),\r" +
                         "then Option " + support::IntToDecimal(PlayerTable(table).option) +
                         " to repair this problem.",
                     dialogs::kCentrePosition, 0);
  errors::LogLine(files, true);
}

// A new stamp, 1..65534, from a generator seeded by the clock.
uint16_t DrawStamp() {
  std::mt19937 generator(static_cast<unsigned>(std::time(nullptr)));
  return static_cast<uint16_t>(std::uniform_int_distribution<int>(1, 65534)(generator));
}

// The file-set check: the table's stamp must be PLAYERN.DAT's; a file
// without a stamp takes it. False when table 1 could not be opened.
bool CheckFileSet(int table) {
  const bool keep = TableOpen(dictionary::kPlayern) || table == dictionary::kPlayern;
  if (!TableOpen(dictionary::kPlayern) && !OpenPlayerTable(dictionary::kPlayern)) {
    ClosePlayerTable(table);
    return false;
  }
  RecordFile& playern = TableDataFile(dictionary::kPlayern);
  uint16_t stamp = GetHeaderWord(playern, 1);
  if (stamp == 0) {
    stamp = DrawStamp();
    SetHeaderWord(playern, stamp, 1);
    FlushRecordFile(playern);
  }
  if (!keep) ClosePlayerTable(dictionary::kPlayern);
  RecordFile& own_file = TableDataFile(table);
  const uint16_t own = GetHeaderWord(own_file, 1);
  if (own == 0) {
    SetHeaderWord(own_file, stamp, 1);
    FlushRecordFile(own_file);
  } else if (own != stamp) {
    RefuseMismatch(table);
  }
  return true;
}

void RefuseOlderFormat() {
  CreateMarkerFile(kBadMarker);
  dialogs::InfoBeep();
  dialogs::BeepOkBox(support::WrapText("The data base does not conform to the current version of Tallymate.  "
                                       "Select Data Base Maintenance Option 6 (Repair damaged data base) to "
                                       "bring it up to date.",
                                       kWrapColumns),
                     dialogs::kCentrePosition, 0);
  errors::LogLine("Data base version change.  ReIndex.", true);
}

}  // namespace

std::string PlayerTableFolder(int table) {
  if (PlayerDbFolderFixed) return PlayerDbFolder;
  const bool lookup_folder = LookupMode || table == dictionary::kPlchange;
  const support::SuiteConfigRecord& config = support::SuiteConfig;
  return support::NormalizeDir(lookup_folder ? config.PlayerDir() : config.WorkDir());
}

bool OpenPlayerTable(int table) {
  assert(table >= 1 && table <= kPlayerTableCount);
  if (TableOpen(table)) return true;
  ChooseFolder(table);
  CheckFolder();
  CheckVersion(table);
  const std::optional<int32_t> stored = StoredSize(table);
  if (!stored || (RepairMode && !KnownStoredSize(table, *stored))) return false;
  bool needs_upgrade = false;
  const int size = SizeToOpen(table, *stored, needs_upgrade);
  if (table == dictionary::kPlayern && LookupMode)
    LookupStamp = PeekHeaderInt(PathOf("PLAYERN.DAT"), kLookupStampOffset) & ~0xFFFF;
  bool ok = OpenFiles(table, size, needs_upgrade);
  if (ok && !RepairMode && table != dictionary::kPlchange) ok = CheckFileSet(table);
  if (ok) {
    CurrentRecordNo(table) = 0;
    BlankAtOpen(table);
    HasCurrent(table) = UsedRecordCount(TableDataFile(table)) > 0;
    LastOpenedTable = table;
    UpdateOpenMarker();
  }
  if (needs_upgrade) RefuseOlderFormat();
  return ok;
}

}  // namespace db
