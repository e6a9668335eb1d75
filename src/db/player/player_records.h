// The records, keys and links of the player tables: one record buffer per
// table with its current record number and has-current flag, the blank
// records, the 25 keys built from a buffer, the parent-child links, reading
// the current record (bringing older formats up to date) and deleting it
// with its children and keys.
//
// Links: a child's records belong to one parent record through a link
// field; the child's link key file starts with it.
//
//   CHILD      PARENT    CHILD KEY  LINK KEY FROM THE PARENT'S BUFFER
//   PLAYERGR   PLAYERN   1          RECORD_NO, 3 characters
//   PERCENT    PLAYERN   1          RECORD_NO, 3 characters
//   ATTEND     PLAYERN   1          RECORD_NO, 3 characters
//   OARANK     PLAYERN   1          RECORD_NO, 3 characters
//   TOURNEV    TOURN     1          SANCTION_NO, 10 characters, upper-cased
//   ATTEND     TOURNEV   3          HASH, 3 characters
//   OARANK     TOURNEV   3          HASH, 3 characters
//   CLUBGAME   CLUBDEF   1          CLUB_NO, 6 characters
//   CLUBSANC   CLUBDEF   1          CLUB_NO, 6 characters
//   ATTEND     CLUBGAME  3          HASH, 3 characters
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "db/records/record_fields.h"

namespace db {

// Large enough for every table's layout and for every slot read into it
// (PLAYERGR's layout is 16 bytes, its slots 20).
inline constexpr int kRecordBufferSize = 330;
using RecordBuffer = std::array<uint8_t, kRecordBufferSize>;

RecordBuffer& TableBuffer(int table);
// The table's buffer seen through its layout (PLCHANGE: PLAYERN's fields).
RecordView TableRecord(int table);
int32_t& CurrentRecordNo(int table);
bool& HasCurrent(int table);

// Writes the table's default values into its buffer; the slot status and
// the fields without a default keep their bytes.
void BlankRecord(int table);
// The lowest-numbered open table that is a parent of the table, 0 for none.
int FirstOpenParent(int table);
// Blanks the buffers of every table whose first open parent is this one
// (recursively), then this table's own.
void BlankAtOpen(int table);

// The text of key 1..3 of the table, built from its buffer and cut to the
// key's length.
std::string BuildKey(int table, int key);
// The child's link key from the parent's buffer; empty when the parent is
// not a parent of the child.
std::string BuildLinkKey(int child, int parent);
// The child's key file (1..3) that starts with the link, 0 when not linked.
int LinkKeyNumber(int child, int parent);

// Loads the record CurrentRecordNo into the buffer and brings it to the
// current layout. HasCurrent takes LastOk as the caller left it; when that
// is false the buffer is left alone.
void ReadCurrentRecord(int table);
// Brings a record read from a data file opened with record_size to the
// current layout, in place, as ReadCurrentRecord does; lookup is the player
// database's lookup mode. The record holds at least the table's layout.
void UpgradeOnRead(int table, std::span<uint8_t> record, int record_size, bool lookup);
// Stores the buffer as a new record with all its keys; CurrentRecordNo and
// HasCurrent name it afterwards.
void AddCurrentRecord(int table);
// Deletes the current record with its keys and, in the open child tables,
// its child records. An empty link key (a damaged parent) deletes no
// children; a record number outside the file deletes nothing; a slot found
// already on the free chain is not freed again.
void DeleteCurrentRecord(int table);

// Back to the state at program start: zero buffers, no current records.
void ResetPlayerRecords();

}  // namespace db
