// The free-chain check of an in-place rebuild.
#include "db/repair/free_chain_check.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "db/engine/little_endian.h"

namespace db::repair {
namespace {

std::array<uint8_t, MaxDataRecSize> slot;

bool IsLive(const uint8_t* bytes) { return LoadInt32(bytes) == 0; }

// Ends the chain after the slot `last` (0: no good link, the chain is
// emptied). The slot's own bytes are read again so that only its link
// changes.
void EndChainAfter(RecordFile& file, int32_t last) {
  if (last == 0) {
    file.FreeHead = kNoSlot;
    return;
  }
  ReadRecord(file, last, slot.data());
  StoreInt32(slot.data(), kNoSlot);
  WriteRecord(file, last, slot.data());
}

}  // namespace

void CutBrokenFreeChain(RecordFile& file) {
  const int32_t slots = RecordSlotCount(file);
  std::vector<bool> on_chain(size_t(std::max(slots, 1)), false);
  int32_t last = 0;
  int32_t links = 0;
  for (int32_t r = file.FreeHead; r != kNoSlot; r = LoadInt32(slot.data())) {
    const bool in_range = r >= 1 && r <= slots - 1 && !on_chain[size_t(r)];
    if (in_range) {
      on_chain[size_t(r)] = true;
      ReadRecord(file, r, slot.data());
    }
    if (!in_range || !LastOk || FatalError || IsLive(slot.data())) {
      if (FatalError) return;
      EndChainAfter(file, last);
      break;
    }
    last = r;
    ++links;
  }
  file.FreeCount = links;
  assert(file.FreeHead == kNoSlot || links > 0);
}

}  // namespace db::repair
