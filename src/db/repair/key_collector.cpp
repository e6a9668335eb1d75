// Gathering a table's keys and loading them in key order.
#include "db/repair/key_collector.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <numeric>

#include "db/engine/key_bulk_load.h"

namespace db::repair {

// The files must be empty (root 0), since LoadAll builds them bottom-up. Stride gives every entry
// a fixed slot of a length byte plus key-length bytes in texts.
KeyCollector::KeyCollector(std::array<KeyFile*, kMaxRepairKeys> files, int count) : count_(count) {
  assert(count >= 0 && count <= kMaxRepairKeys);
  for (int k = 0; k < count; ++k) {
    assert(files[k] != nullptr && files[k]->root == 0);
    entries_[k].file = files[k];
    entries_[k].stride = 1 + files[k]->key_length;
  }
}

bool KeyCollector::Accept(KeyTexts& keys, int32_t record_number) {
  // The first pass only checks, so a rejected record leaves no key in any file. Texts are cut
  // before the lookup, so at key length 5 "Johnson" and a kept "Johnsen" both become "Johns" and
  // the record is rejected.
  for (int k = 0; k < count_; ++k) {
    Entries& e = entries_[k];
    if (keys[k].size() > size_t(e.file->key_length)) keys[k].resize(e.file->key_length);
    if (!e.file->allow_duplicates && e.taken.contains(keys[k])) return false;
  }
  for (int k = 0; k < count_; ++k) {
    Entries& e = entries_[k];
    if (!e.file->allow_duplicates) e.taken.insert(keys[k]);
    const size_t at = e.texts.size();
    // Bytes past the text stay zero; the length byte at `at` tells how many are real.
    e.texts.resize(at + size_t(e.stride), '\0');
    e.texts[at] = char(keys[k].size());
    std::copy(keys[k].begin(), keys[k].end(), e.texts.begin() + std::ptrdiff_t(at + 1));
    e.records.push_back(record_number);
  }
  return true;
}

int KeyCollector::Entries::Compare(size_t a, size_t b) const {
  const auto* x = reinterpret_cast<const unsigned char*>(texts.data() + a * size_t(stride));
  const auto* y = reinterpret_cast<const unsigned char*>(texts.data() + b * size_t(stride));
  // Compares the common prefix as unsigned bytes, then the lengths: "AB" against "ABC" gives
  // memcmp 0 over 2 bytes, then 2 - 3 = -1, so the shorter text comes first.
  const int c = std::memcmp(x + 1, y + 1, std::min(x[0], y[0]));
  return c != 0 ? c : int(x[0]) - int(y[0]);
}

int64_t KeyCollector::MostFileBytes(int64_t entries, int key_length) {
  // The added page is the header slot.
  return (1 + LoadedPageCount(entries)) * PageSize(key_length);
}

void KeyCollector::LoadAll() {
  // Stops at the first file whose load clears LastOk; later files stay empty.
  for (int k = 0; k < count_ && LastOk; ++k) Load(entries_[k]);
}

// Key order is the tree's: texts byte by byte, unsigned, a text before any
// longer one it begins; equal texts by record number.
void KeyCollector::Load(Entries& e) {
  // Uniqueness was settled in Accept, so the set's memory can go before sorting.
  e.taken.clear();
  // Sorting indices leaves the fixed-width texts in place; ties on record number make the order
  // fully determined.
  std::vector<uint32_t> order(e.records.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&e](uint32_t a, uint32_t b) {
    const int c = e.Compare(a, b);
    return c != 0 ? c < 0 : e.records[a] < e.records[b];
  });
  // Entry i of the load is the i-th entry in sorted order.
  LoadSortedKeys(*e.file, int64_t(order.size()), [&e, &order](int64_t i, PageEntry& entry) {
    const uint32_t at = order[size_t(i)];
    const char* text = e.texts.data() + size_t(at) * size_t(e.stride);
    entry.record = e.records[at];
    entry.length = uint8_t(text[0]);
    std::memcpy(entry.key, text + 1, entry.length);
  });
  // The file is complete: its texts need no room while the next one loads.
  e.texts = {};
  e.records = {};
}

}  // namespace db::repair
