// Key helpers.
#include "db/engine/key_text.h"

#include <algorithm>
#include <cassert>

namespace db {

// Fills the string from its last byte backwards, one low byte of v per step, so IntToKey(258, 2)
// gives 01 02. Without asserts, a width outside 1..4 is clamped.
std::string IntToKey(int32_t value, int width) {
  assert(width >= 1 && width <= 4);
  width = std::clamp(width, 1, 4);
  std::string key(size_t(width), '\0');
  uint32_t v = uint32_t(value);
  for (int i = width - 1; i >= 0; --i, v >>= 8) key[size_t(i)] = char(uint8_t(v));
  return key;
}

int32_t KeyToInt(const std::string& key) {
  uint32_t v = 0;
  // Each byte shifts the earlier ones up, so only the last four bytes of a longer key count.
  for (char c : key) v = v << 8 | uint8_t(c);
  return int32_t(v);
}

bool PrefixMatch(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return true;
  const size_t n = std::min(a.size(), b.size());
  return a.compare(0, n, b, 0, n) == 0;
}

}  // namespace db
