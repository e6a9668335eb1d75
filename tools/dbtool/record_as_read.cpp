// The read of a stored record, away from the database's own buffers.
#include "record_as_read.h"

#include <algorithm>
#include <map>

#include "db/player/player_records.h"
#include "db/repair/repair_defaults.h"
#include "db/records/record_check.h"

namespace dbtool {
namespace {

constexpr int kLastConvertedOnRead = 4;  // tournament tables 1..4 are converted when read

// Every field sound and blank, then the values the fields an older format
// lacks take. Built once per table (the repair defaults are written into
// the database's buffer of the table, and copied from there).
const std::vector<uint8_t>& BaseRecord(const TableInfo& table) {
  static std::map<std::pair<Database, int>, std::vector<uint8_t>> bases;
  auto [it, made] = bases.try_emplace({table.database, table.number});
  if (!made) return it->second;
  const db::RecordLayout& layout = *table.layout;
  std::vector<uint8_t>& base = it->second;
  base.assign(size_t(layout.Size()), ' ');
  std::fill_n(base.begin(), db::kSlotStatusSize, 0);
  for (int i = 1; i <= layout.FieldCount(); ++i) base[size_t(layout.LengthOffset(i))] = uint8_t(layout.Width(i));
  if (table.database == Database::kTournament) {
    db::BlankTournamentRecord(table.number, base);
    return base;
  }
  db::RecordBuffer& buffer = db::TableBuffer(table.number);
  std::copy(base.begin(), base.end(), buffer.begin());
  db::repair::WriteRepairDefaults(table.number);
  std::copy_n(buffer.begin(), base.size(), base.begin());
  return base;
}

}  // namespace

std::vector<uint8_t> RecordAsRead(const TableInfo& table, std::span<const uint8_t> slot) {
  std::vector<uint8_t> record = BaseRecord(table);
  if (slot.size() > record.size()) record.resize(slot.size());
  std::copy(slot.begin(), slot.end(), record.begin());
  const int size = int(slot.size());
  if (table.database == Database::kPlayer) db::UpgradeOnRead(table.number, record, size, false);
  else if (table.number <= kLastConvertedOnRead) db::ConvertOnRead(table.number, record, size);
  return record;
}

std::string FieldText(const db::RecordLayout& layout, int i, std::span<const uint8_t> record) {
  const size_t at = size_t(layout.LengthOffset(i));
  if (at >= record.size()) return "";
  const size_t length = std::min<size_t>({record[at], size_t(layout.Width(i)), record.size() - at - 1});
  std::string text(reinterpret_cast<const char*>(record.data()) + at + 1, length);
  if (!layout.Field(i).binary) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
  return text;
}

}  // namespace dbtool
