// The data-file frame check: every number taken from the file is checked
// before it is used as an offset or a bound.
#include "data_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "support/conversions.h"

namespace dbtool {
namespace {

// Slot 0 starts with these 20 bytes, and the smallest slot allowed is the same size, so the header
// always fits in slot 0.
constexpr size_t kHeaderBytes = 20;
constexpr int32_t kMinSlot = 20;
constexpr int32_t kMaxSlot = 4096;
// Only quoted in the problem text for a file whose version field is 0.
constexpr uint16_t kVersionOfNewFiles = 702;
// The problem text names at most this many lost slots and adds ", ..." for the rest.
constexpr size_t kLostListed = 5;

// Little-endian: builds the value from byte 3 down to byte 0. The bytes FF FF FF FF give -1. The
// caller must ensure at + 4 <= bytes.size().
int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + size_t(i)]);
  return static_cast<int32_t>(v);
}

// Little-endian, low byte first; needs at + 2 <= bytes.size().
uint16_t Uint16At(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// The header stores the version times 100, so 702 is passed on as 7.02.
std::string VersionText(int version) { return support::RealToText(4, 2, version / 100.0); }

// The offsets follow the slot-0 layout. This is only called after the read has confirmed that the
// file holds at least 20 bytes.
void ReadHeader(DataFileReport& r) {
  r.free_head = Int32At(r.bytes, 0);
  r.free_count = Int32At(r.bytes, 4);
  r.header_long = Int32At(r.bytes, 8);
  r.stamp = Uint16At(r.bytes, 12);
  r.version = Uint16At(r.bytes, 14);
  r.slot_size = Int32At(r.bytes, 16);
}

// A tournament table accepts any smaller size as an older format, while a player table accepts
// only the sizes it lists.
bool IsOlderSize(const TableInfo& table, int32_t size) {
  if (table.database == Database::kTournament) return size < table.record_size;
  for (int older : table.older_sizes)
    if (older == size) return true;
  return false;
}

// Slot size and whole slots; false when the slots cannot be found at all.
bool CheckFrame(DataFileReport& r, const TableInfo& table) {
  // This check must come before the division below. It rules out a zero or negative divisor and
  // keeps the header inside slot 0.
  if (r.slot_size < kMinSlot || r.slot_size > kMaxSlot) {
    r.problems.push_back("record size " + std::to_string(r.slot_size) + " in the header is outside 20..4096");
    return false;
  }
  // A size that differs from the table's is recorded as a note or a problem, but the frame is
  // still used, so the slots are cut at the size the file claims.
  if (r.slot_size != table.record_size) {
    if (IsOlderSize(table, r.slot_size))
      r.notes.push_back("older format: record size " + std::to_string(r.slot_size) + " (current " +
                        std::to_string(table.record_size) + "); the repair brings it up to date");
    else
      r.problems.push_back("record size " + std::to_string(r.slot_size) + ", the table's is " +
                           std::to_string(table.record_size));
  }
  const size_t size = r.bytes.size();
  // Integer division counts only whole slots; any bytes left over are reported as truncation
  // below.
  r.slot_count = static_cast<int32_t>(size / size_t(r.slot_size));
  // With at least 20 bytes but fewer than one slot, the count is 0, and there is nothing to walk.
  if (r.slot_count < 1) {
    r.problems.push_back("file of " + std::to_string(size) + " bytes is shorter than its header slot");
    return false;
  }
  // For example, 1030 bytes in slots of 100 gives 10 slots and "30 bytes past slot 9". The
  // trailing bytes are ignored, and the check still returns true.
  if (size % size_t(r.slot_size) != 0)
    r.problems.push_back("truncated: " + std::to_string(size) + " bytes are not whole slots of " +
                         std::to_string(r.slot_size) + " (" + std::to_string(size % size_t(r.slot_size)) +
                         " bytes past slot " + std::to_string(r.slot_count - 1) + ")");
  return true;
}

void CheckVersion(DataFileReport& r, const TableInfo& table) {
  if (r.version > support::ProgramVersion())
    r.problems.push_back("format version " + VersionText(r.version) + " is newer than this program's " +
                         VersionText(support::ProgramVersion()));
  else if (r.version == 0 && table.data_file != "PLAYERN.DAT")
    r.problems.push_back("format version 0: the header was never written (" + VersionText(kVersionOfNewFiles) +
                         " expected)");
}

// Follows the chain from FreeHead: every link in the file, no slot twice,
// as many slots as FreeCount says.
void WalkFreeChain(DataFileReport& r) {
  // Records each slot visited. This catches a chain that loops, and its size gives the length
  // compared with FreeCount.
  std::set<int32_t> seen;
  // -1 ends the chain, so a FreeHead of -1 means there are no free slots.
  for (int32_t link = r.free_head; link != -1;) {
    // InFile rejects slot 0 and anything past the last whole slot. This keeps the 4-byte read of
    // the next link inside the bytes.
    if (!r.InFile(link)) {
      r.problems.push_back("free chain broken: link " + std::to_string(link) + " outside the file, after " +
                           std::to_string(seen.size()) + " free slots");
      break;
    }
    if (!seen.insert(link).second) {
      r.problems.push_back("free chain loops back to slot " + std::to_string(link));
      break;
    }
    r.slots[size_t(link)] = SlotState::kFree;
    // The first 4 bytes of a free slot hold the next link.
    link = Int32At(r.bytes, size_t(link) * size_t(r.slot_size));
  }
  // The length is compared even after a break, so a broken chain usually adds this problem too.
  if (int32_t(seen.size()) != r.free_count)
    r.problems.push_back("free chain holds " + std::to_string(seen.size()) + " slots, the header says " +
                         std::to_string(r.free_count));
}

// A slot is live when its status is 0; one with another status that is not
// on the chain is lost to both.
void SortSlots(DataFileReport& r) {
  std::vector<int32_t> lost;
  // Starts at 1 to skip the header. Free slots were already marked by the chain walk, and every
  // other slot still holds kHeader from the assign.
  for (int32_t s = 1; s < r.slot_count; ++s) {
    if (r.slots[size_t(s)] == SlotState::kFree) continue;
    // A status of 0 marks a live record; any other status off the chain leaves the slot lost.
    if (Int32At(r.bytes, size_t(s) * size_t(r.slot_size)) == 0) {
      r.slots[size_t(s)] = SlotState::kLive;
      r.live.push_back(s);
    } else {
      r.slots[size_t(s)] = SlotState::kLost;
      lost.push_back(s);
    }
  }
  if (lost.empty()) return;
  std::string list;
  // Joins the first five lost slot numbers with ", ".
  for (size_t i = 0; i < lost.size() && i < kLostListed; ++i) list += (i ? ", " : "") + std::to_string(lost[i]);
  if (lost.size() > kLostListed) list += ", ...";
  r.problems.push_back(std::to_string(lost.size()) + " slots neither live nor on the free chain (" + list + ")");
}

}  // namespace

// There is no bounds check: the slot must lie in 0..slot_count-1, as InFile or the live list
// ensures for the callers shown.
std::span<const uint8_t> DataFileReport::Slot(int32_t slot) const {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  return {data + size_t(slot) * size_t(slot_size), size_t(slot_size)};
}

// Opens at the end so that tellg gives the file size, then seeks back to read the 20-byte header.
// A file that cannot be opened fails the read and gives 0.
int32_t CountedRecords(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  std::string header(kHeaderBytes, '\0');
  in.seekg(0);
  if (!in.read(header.data(), std::streamsize(kHeaderBytes))) return 0;
  const int32_t slot_size = Int32At(header, 16);
  // Guards the division below; a zero or negative slot size gives 0.
  if (slot_size <= 0) return 0;
  // Whole slots, less the header and FreeCount, floored at 0. For example, 10240 bytes in slots of
  // 1024 with FreeCount 3 gives 10 - 1 - 3 = 6.
  return int32_t(std::max<std::streamoff>(0, size / slot_size - 1 - Int32At(header, 4)));
}

// Runs the steps in order: read all bytes, header, frame, version, chain, then the sort into live
// and lost. framed becomes true only when the frame holds; every early return leaves it false.
DataFileReport ReadDataFile(const std::string& host_path, const TableInfo& table) {
  DataFileReport r;
  std::ifstream in(host_path, std::ios::binary);
  if (!in) {
    r.problems.push_back("cannot be read");
    return r;
  }
  // The whole file is read into memory, and every later offset indexes into this string.
  r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (r.bytes.size() < kHeaderBytes) {
    r.problems.push_back("no header: the file holds " + std::to_string(r.bytes.size()) + " bytes");
    return r;
  }
  ReadHeader(r);
  if (!CheckFrame(r, table)) return r;
  CheckVersion(r, table);
  // Every slot starts as kHeader. The chain walk marks the free ones, the sort marks the rest, and
  // slot 0 keeps kHeader.
  r.slots.assign(size_t(r.slot_count), SlotState::kHeader);
  WalkFreeChain(r);
  SortSlots(r);
  r.framed = true;
  return r;
}

}  // namespace dbtool
