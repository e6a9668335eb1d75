// The player database: its settings, which tables are open, opening a table
// with its checks (format version, record size, file set), closing, the
// marker files, and the shutdown hook that closes every open table at
// program end.
//
// Header use in every player data file (slot 0, offsets named in
// record_file.h; peeks at a closed file in header_peek.h):
//
//   OFFSET  SIZE  USE
//      8      4   the highest number handed out (tables with a numbering
//                 field; kept by the repair)
//     12      2   FileSetStamp: 1..65534, drawn for PLAYERN.DAT and copied
//                 into every other data file of the same database
//     14      2   format version (702; PLAYERN.DAT keeps 0)
//     16      4   record size
//     24      4   PLAYERN.DAT only: a value of other programs of the suite;
//                 in lookup mode its low 16 bits are cleared at close
//
// Marker files in the working folder, each a text file whose one line is its
// own full path: "DBOPEN" exists while a table is open, "DBBAD" tells the
// suite that the database must be repaired.
#pragma once
#include <cstdint>
#include <string>

#include "db/engine/header_peek.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"

namespace db {

// Settings, set by the caller before an open.
extern bool PlayerDbFolderFixed;  // use PlayerDbFolder as it is
extern std::string PlayerDbFolder;  // the tables' folder, ending in a backslash
extern bool LookupMode;  // the lookup database in PlayerDir, not WorkDir
extern bool RepairMode;  // re-create key files, accept older record sizes

// Number of the table whose open completed last (0 before any).
extern int LastOpenedTable;
// PLAYERN.DAT's value at offset 24 as opened in lookup mode, low half cleared.
extern int32_t LookupStamp;
inline constexpr int kLookupStampOffset = 24;
// Puts LookupStamp back at offset 24 of PLAYERN.DAT in PlayerDbFolder when
// it differs (a closed file; the close of table 1 in lookup mode does it).
void WriteLookupStamp();

// Opens table 1..11; true when it is open afterwards. A table already open
// returns true at once. Refusals that the user must act on (newer version,
// mismatched files, older format) end the program.
bool OpenPlayerTable(int table);
// Closes the table if it is open.
void ClosePlayerTable(int table);
// Closes tables 1 to 11 in order.
void CloseAllPlayerTables();
// Gives up an open table without writing to it: its files are closed as
// they are on disk, the header in memory and the cached key pages dropped.
// The repair does this to a table an error left open before it rebuilds it.
void AbandonPlayerTable(int table);

bool TableOpen(int table);
// The folder the table is opened from: PlayerDbFolder while it is fixed,
// else the normalised lookup folder (lookup mode, and PLCHANGE always) or
// working folder of the configuration.
std::string PlayerTableFolder(int table);
// The record size the table's data file was opened with.
int TableRecordSize(int table);
// The control blocks of an open table; key 1..its key count.
RecordFile& TableDataFile(int table);
KeyFile& TableKeyFile(int table, int key);

inline constexpr const char* kOpenMarker = "DBOPEN";
inline constexpr const char* kBadMarker = "DBBAD";
// The marker's path: the normalised working folder and its name.
std::string MarkerPath(const std::string& name);
// Creates the marker unless it exists; a failed write is reported.
void CreateMarkerFile(const std::string& name);
// "DBOPEN" while any table is open, none otherwise.
void UpdateOpenMarker();

// Installs the shutdown hook in the program's exit chain (once, at start).
void InstallPlayerDbShutdownHook();

}  // namespace db
