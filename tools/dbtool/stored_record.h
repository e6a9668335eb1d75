// One stored record seen as the database sees it: put through the record
// check on a copy (the check converts in place, and nothing may reach the
// file), then its keys built by the database's own key builders.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table_catalog.h"

namespace dbtool {

struct StoredRecord {
  bool valid = false;
  // Fields whose length byte differs from the width, as stored ("CITY 200
  // for 16, ..."); empty for a sound record.
  std::string mismatches;
  // The checked and converted copy, at least as long as the table's layout.
  std::vector<uint8_t> bytes;
};

// slot: the whole slot as stored; record_size: the file's slot size. The
// fields an older, shorter slot lacks read as sound blanks.
StoredRecord CheckStoredRecord(const TableInfo& table, std::span<const uint8_t> slot);

// Keys 1.. of the table for a valid record, each cut to its key file's
// length, as the database builds them when it reads the record.
std::vector<std::string> RecordKeys(const TableInfo& table, int32_t record_no, int32_t record_size,
                                    const StoredRecord& record);

// The value of the table's numbering field (less its base); 0 without one.
int32_t NumberingValue(const TableInfo& table, const StoredRecord& record);

// The number of the child table's key file whose keys begin with the link
// to records of the parent table (both of the child's database), 0 when
// the child has no such link.
int LinkKeyFile(const TableInfo& child, int parent);
// The text by which a valid record of the parent finds its children in the
// child table (the start of their keys in that key file), as the
// database's delete builds it.
std::string ChildLinkText(const TableInfo& parent, int child, int32_t record_size, const StoredRecord& record);

}  // namespace dbtool
