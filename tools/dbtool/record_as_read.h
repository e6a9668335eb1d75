// A stored record as the suite's programs see it after a read: the slot's
// bytes over a buffer that holds, for the fields an older, shorter format
// lacks, the values the repair gives them (player tables) or the table's
// blank values (tournament tables), then brought to the current layout by
// the read conversion. dump and export show records through this one path,
// so that they always agree.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table_catalog.h"

namespace dbtool {

// slot: the whole slot as stored (its size is the file's record size). The
// result is at least as long as the table's layout.
std::vector<uint8_t> RecordAsRead(const TableInfo& table, std::span<const uint8_t> slot);

// Field i's stored text: the characters its length byte counts, never more
// than its width nor past the end of the record, a text's trailing blanks
// dropped (every byte of a binary number is kept, a last 0x20 too). A field
// past the end of the record is empty.
std::string FieldText(const db::RecordLayout& layout, int i, std::span<const uint8_t> record);

}  // namespace dbtool
