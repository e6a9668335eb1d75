// Gathering a table's keys and inserting them in key order.
#include "db/repair/key_collector.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <numeric>

namespace db::repair {

KeyCollector::KeyCollector(std::array<KeyFile*, kMaxRepairKeys> files, int count) : count_(count) {
  assert(count >= 0 && count <= kMaxRepairKeys);
  for (int k = 0; k < count; ++k) {
    assert(files[k] != nullptr && files[k]->root == 0);
    entries_[k].file = files[k];
    entries_[k].stride = 1 + files[k]->key_length;
  }
}

bool KeyCollector::Accept(KeyTexts& keys, int32_t record_number) {
  for (int k = 0; k < count_; ++k) {
    Entries& e = entries_[k];
    if (keys[k].size() > size_t(e.file->key_length)) keys[k].resize(e.file->key_length);
    if (!e.file->allow_duplicates && e.taken.contains(keys[k])) return false;
  }
  for (int k = 0; k < count_; ++k) {
    Entries& e = entries_[k];
    if (!e.file->allow_duplicates) e.taken.insert(keys[k]);
    const size_t at = e.texts.size();
    e.texts.resize(at + size_t(e.stride), '\0');
    e.texts[at] = char(keys[k].size());
    std::copy(keys[k].begin(), keys[k].end(), e.texts.begin() + std::ptrdiff_t(at + 1));
    e.records.push_back(record_number);
  }
  return true;
}

std::string KeyCollector::Entries::Text(size_t i) const {
  const char* text = texts.data() + i * size_t(stride);
  return std::string(text + 1, size_t(uint8_t(text[0])));
}

int KeyCollector::Entries::Compare(size_t a, size_t b) const {
  const auto* x = reinterpret_cast<const unsigned char*>(texts.data() + a * size_t(stride));
  const auto* y = reinterpret_cast<const unsigned char*>(texts.data() + b * size_t(stride));
  const int c = std::memcmp(x + 1, y + 1, std::min(x[0], y[0]));
  return c != 0 ? c : int(x[0]) - int(y[0]);
}

int64_t KeyCollector::MostFileBytes(int64_t entries, int key_length) {
  constexpr int64_t kLeastEntries = kPageEntries / 2;
  int64_t pages = 2;  // the header slot and the root
  for (int64_t level = (entries + kLeastEntries - 1) / kLeastEntries; level > 1;
       level = (level + kLeastEntries) / (kLeastEntries + 1)) {
    pages += level;
  }
  return pages * PageSize(key_length);
}

void KeyCollector::InsertAll() {
  for (int k = 0; k < count_ && LastOk; ++k) Insert(entries_[k]);
}

// Key order is the tree's: texts byte by byte, unsigned, a text before any
// longer one it begins; equal texts by record number.
void KeyCollector::Insert(Entries& e) {
  e.taken.clear();
  std::vector<uint32_t> order(e.records.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&e](uint32_t a, uint32_t b) {
    const int c = e.Compare(a, b);
    return c != 0 ? c < 0 : e.records[a] < e.records[b];
  });
  for (uint32_t i : order) {
    std::string key = e.Text(i);
    InsertKey(*e.file, e.records[i], key);
    if (!LastOk || FatalError) return;
  }
}

}  // namespace db::repair
