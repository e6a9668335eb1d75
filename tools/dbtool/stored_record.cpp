// The record check and the key builders of the suite, applied to copies.
#include "stored_record.h"

#include <algorithm>
#include <cstring>

#include "db/engine/key_text.h"
#include "db/player/player_records.h"
#include "db/records/record_check.h"
#include "db/records/record_fields.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"

namespace dbtool {
namespace {

// After this many mismatched fields, the list ends with ", ...".
constexpr int kMismatchesListed = 3;
constexpr int kLastConvertedOnRead = 4;  // tournament tables 1..4 are converted when read

// Every field sound and blank: what an older slot's missing fields read as.
std::vector<uint8_t> SoundBlankRecord(const db::RecordLayout& layout, size_t size) {
  // The buffer takes the larger of the slot size and the layout size, so a longer slot still fits.
  // The status bytes are zero, every length byte says the full width, and everything else is
  // spaces.
  std::vector<uint8_t> bytes(std::max(size, size_t(layout.Size())), ' ');
  std::fill_n(bytes.begin(), db::kSlotStatusSize, 0);
  for (int i = 1; i <= layout.FieldCount(); ++i) bytes[size_t(layout.LengthOffset(i))] = uint8_t(layout.Width(i));
  return bytes;
}

// Fields without a name in the layout are named by their number.
std::string FieldName(const db::RecordLayout& layout, int i) {
  const std::string_view name = layout.Field(i).name;
  return name.empty() ? "field " + std::to_string(i) : std::string(name);
}

std::string Mismatches(const db::RecordLayout& layout, std::span<const uint8_t> slot) {
  std::string text;
  int listed = 0;
  // The loop stops at the first field whose length byte lies past the end of the slot, so fields
  // that a shorter slot lacks are never listed. A field of width 20 whose length byte holds 18 is
  // listed as "NAME 18 for 20"; the fourth mismatch returns the three already listed followed by
  // ", ...".
  for (int i = 1; i <= layout.FieldCount() && layout.LengthOffset(i) < int(slot.size()); ++i) {
    const int length = slot[size_t(layout.LengthOffset(i))];
    if (length == layout.Width(i)) continue;
    if (listed++ == kMismatchesListed) return text + ", ...";
    text += (text.empty() ? "" : ", ") + FieldName(layout, i) + " " + std::to_string(length) + " for " +
            std::to_string(layout.Width(i));
  }
  return text;
}

// Puts the checked record into the database's buffer of the table, as a
// read of it would leave it.
void LoadBuffer(const TableInfo& table, int32_t record_no, int32_t record_size, const StoredRecord& record) {
  // The buffer is zeroed first, so bytes past a shorter record are 0, then it gets as much of the
  // record as fits, and the table's current record number is set as a read would set it.
  if (table.database == Database::kPlayer) {
    db::RecordBuffer& buffer = db::TableBuffer(table.number);
    buffer.fill(0);
    std::memcpy(buffer.data(), record.bytes.data(), std::min(buffer.size(), record.bytes.size()));
    db::CurrentRecordNo(table.number) = record_no;
    return;
  }
  const std::span<uint8_t> buffer = db::TournamentBuffer(table.number);
  std::fill(buffer.begin(), buffer.end(), 0);
  std::memcpy(buffer.data(), record.bytes.data(), std::min(buffer.size(), record.bytes.size()));
  db::TournamentRecordNo(table.number) = record_no;
  // Tournament tables up to kLastConvertedOnRead are converted using the slot's record size, as
  // the suite's read converts them.
  if (table.number <= kLastConvertedOnRead) db::ConvertOnRead(table.number, buffer, record_size);
}

}  // namespace

StoredRecord CheckStoredRecord(const TableInfo& table, std::span<const uint8_t> slot) {
  StoredRecord record;
  // The mismatches come from the raw slot, while the validity check runs on the copy padded to the
  // full layout.
  record.bytes = SoundBlankRecord(*table.layout, slot.size());
  std::copy(slot.begin(), slot.end(), record.bytes.begin());
  record.mismatches = Mismatches(*table.layout, slot);
  record.valid = table.database == Database::kPlayer
                     ? db::CheckPlayerRecord(table.number, record.bytes, int(slot.size()), false)
                     : db::CheckTournamentRecord(table.number, record.bytes);
  return record;
}

// The tables are never open here, so a FBALANCE or FOFS key that stamps its
// record changes only the buffer.
std::vector<std::string> RecordKeys(const TableInfo& table, int32_t record_no, int32_t record_size,
                                    const StoredRecord& record) {
  // The suite's key builders read the table's buffer, so the record has to be loaded there first.
  LoadBuffer(table, record_no, record_size, record);
  std::vector<std::string> keys;
  for (int k = 1; k <= int(table.keys.size()); ++k) {
    std::string key = table.database == Database::kPlayer ? db::BuildKey(table.number, k)
                                                          : db::BuildTournamentKey(table.number, k);
    // Each key is cut to the length of its key file; table.keys[k - 1] belongs to key file k.
    key.resize(std::min(key.size(), size_t(table.keys[size_t(k - 1)].length)));
    keys.push_back(key);
  }
  return keys;
}

int32_t NumberingValue(const TableInfo& table, const StoredRecord& record) {
  if (table.numbering_field == 0) return 0;
  std::vector<uint8_t> copy = record.bytes;
  const db::RecordView view(*table.layout, copy);
  // Returns 0 when the table has no numbering field. Otherwise the field's value, minus the
  // table's base, reads through a view over a copy, because record is const. Example: a value of
  // 1005 with base 1000 gives 5.
  return db::KeyToInt(view.Value(table.numbering_field)) - table.numbering_base;
}

int LinkKeyFile(const TableInfo& child, int parent) {
  // A negative tournament link number becomes 0, the same value the player side uses when no key
  // file links the child to that parent.
  return child.database == Database::kPlayer ? db::LinkKeyNumber(child.number, parent)
                                             : std::max<int>(0, db::TournamentLinkKey(child.number, parent));
}

std::string ChildLinkText(const TableInfo& parent, int child, int32_t record_size, const StoredRecord& record) {
  // Record number 0 is passed because only the record's bytes feed the link text.
  LoadBuffer(parent, 0, record_size, record);
  return parent.database == Database::kPlayer ? db::BuildLinkKey(child, parent.number)
                                              : db::ParentKeyPrefix(child, parent.number);
}

}  // namespace dbtool
