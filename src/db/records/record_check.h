// The record check of both databases and the conversions of records written
// in older, shorter formats; the blank records of the tournament tables.
//
// The check walks a record's fields in order. A field whose length byte
// equals its width is sound. For any other field the table's rule decides:
// either the mismatch marks a known older format, and the rule converts the
// record in place, or the record is damaged. After the rule the field's
// length byte is set to its width in every case, and the walk goes on. The
// whole layout is walked, also for a record read from a shorter slot: the
// caller's buffer supplies the part the slot lacked.
#pragma once
#include <cstdint>
#include <span>

namespace db {

// Player table 1..11. record_size is the size the table's data file was
// opened with; lookup is the player database's lookup mode. The buffer holds
// at least the table's layout. Returns false for a damaged record.
bool CheckPlayerRecord(int table, std::span<uint8_t> record, int record_size, bool lookup);

// Tournament table 1..7. Returns false for a damaged record.
bool CheckTournamentRecord(int table, std::span<uint8_t> record);

// Brings a record just read from tournament table 1..4 to the current layout
// (tables 5..7 need nothing). record_size is the size the data file was
// opened with.
void ConvertOnRead(int table, std::span<uint8_t> record, int record_size);

// Puts the blank values of tournament table 1..7 into the buffer; fields
// without a blank value, and the slot status, keep what the buffer holds.
void BlankTournamentRecord(int table, std::span<uint8_t> record);

}  // namespace db
