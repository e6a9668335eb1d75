// A data file read straight from the host file system (read-only, never
// through the engine, whose close would rewrite the header) and its frame
// checked: header, whole slots, free chain.
//
//   Slot 0, the header (little-endian):
//   OFFSET  SIZE  FIELD
//      0      4   FreeHead: first slot of the free chain, -1 for none
//      4      4   FreeCount: slots on the chain
//      8      4   HeaderLong: the highest number handed out (numbering tables)
//     12      2   file-set stamp (player tables), 0 for none
//     14      2   format version: lowest program version x 100 that may open it
//     16      4   slot size (the record size)
//
//   Slot n >= 1, at n x slot size: a 4-byte status, 0 for a live record; in a
//   free slot the next slot of the chain (-1 ends it). The record follows.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table_catalog.h"

namespace dbtool {

enum class SlotState : uint8_t { kHeader, kLive, kFree, kLost };

struct DataFileReport {
  std::vector<std::string> problems;
  std::vector<std::string> notes;
  bool framed = false;  // the header was read: the slots below can be used
  int32_t free_head = -1;
  int32_t free_count = 0;
  int32_t header_long = 0;
  uint16_t stamp = 0;
  uint16_t version = 0;
  int32_t slot_size = 0;
  int32_t slot_count = 0;  // whole slots, slot 0 included
  std::vector<SlotState> slots;
  std::vector<int32_t> live;  // live slots in file order
  std::string bytes;

  bool InFile(int32_t slot) const { return slot >= 1 && slot < slot_count; }
  std::span<const uint8_t> Slot(int32_t slot) const;
};

DataFileReport ReadDataFile(const std::string& host_path, const TableInfo& table);

// The records the file's header and size count (whole slots less the header
// and the free ones), read from the header alone; 0 when it cannot be read.
int32_t CountedRecords(const std::string& host_path);

}  // namespace dbtool
