// The tournament database: its settings, the open state of its seven tables
// (catalogue in tournament_tables.h), opening with the record-format and
// program-version checks, closing, the shutdown hook, the current record of
// each table (read, write, delete with its children), the key texts and
// the links between the tables.
//
// Header use in every tournament data file (slot 0, offsets named in
// record_file.h):
//
//   OFFSET  SIZE  USE
//      8      4   FINVOICE: the highest voucher number handed out (kept by
//                 the repair); 0 in the other tables
//     14      2   lowest program version × 100 that may open the file
//     16      4   record size; an older format stores a smaller one
//
// Per table the database keeps the control blocks of its open files, a
// record buffer, the record size in use, the current record number and the
// current-record flag (the buffer holds a record of the table).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "db/engine/key_file.h"
#include "db/engine/record_file.h"

namespace db {

// Settings, set by the caller (the repair) before an open.
extern bool TournamentDbFolderFixed;    // use TournamentDbFolder as it is
extern std::string TournamentDbFolder;  // folder of tables 1..6, ending in a backslash
extern bool TournamentRepairMode;       // re-create key files, accept older record sizes
// Set by the first older-format open; a second one stops without a notice.
extern bool VersionNoticeShown;
// The table of the last open, successful or not (0 before any).
extern int CurrentTournamentTable;

// Opens (or creates) table 1..7 and makes it the current table; true when
// it is open afterwards. A table already open is re-blanked at record 0.
bool OpenTournamentTable(int table);
void CloseTournamentTable(int table);
void CloseTournamentTables();
// Gives up an open table without writing to it (see AbandonPlayerTable).
void AbandonTournamentTable(int table);
// Installs the shutdown hook in the program's exit chain (once, at start).
void InstallTournamentDbShutdownHook();

bool TournamentTableOpen(int table);
// The folder of a table: TDINFO's is the player folder, the others' the
// tournament database folder (chosen anew unless fixed).
std::string TournamentTableFolder(int table);
// The record size in header slot 0 of file k of the table (0: the data
// file, 1..3: its key files) in the table's folder; 0 when the file is not
// there, nothing (the error in IoError) when it is there but unreadable.
std::optional<int32_t> StoredRecordSize(int table, int file);

// The state of an open table.
RecordFile& TournamentDataFile(int table);
KeyFile& TournamentKeyFile(int table, int key);
int TournamentRecordSize(int table);  // the record size in use

// The record buffers live for the whole process, open or not.
std::span<uint8_t> TournamentBuffer(int table);
int32_t& TournamentRecordNo(int table);
bool& TournamentHasCurrent(int table);

// The current record of an open table. Read sets the current-record flag
// from LastOk as the caller left it and reads only when it is true.
void ReadTournamentRecord(int table);
void WriteTournamentRecord(int table);
// Deletes the current record with its keys and, in the open child tables,
// its child records (recursively).
void DeleteTournamentRecord(int table);

// Key k of the table built from its buffer, at most 40 characters; empty
// when the table has no key k. FBALANCE and FOFS give a record without a
// stamp stamp 1 and write it back (see tournament_keys.cpp).
std::string BuildTournamentKey(int table, int key);
// The start of the child's key by which the children of the parent's
// current record are found; empty when the tables are not linked.
std::string ParentKeyPrefix(int child, int parent);
// The first open table of which the table is a child, 0 for none.
int ParentTable(int table);
// True when the current record of the table belongs to its parent's.
bool MatchesParent(int table);
// The blank record into the buffer of the table and of every table below it.
void BlankTournamentRecords(int table);

// Back to the state at program start: all tables closed and buffers zero,
// settings cleared. For tests and tools.
void ResetTournamentDatabase();

}  // namespace db
