// Key texts and the key helpers used by the database layers: numbers inside
// keys and records, and prefix matching. A key text is 0 to 40 bytes of any
// values, held in a std::string.
#pragma once
#include <cstdint>
#include <string>

namespace db {

constexpr int MaxKeyLen = 40;

// The low `width` (1..4) bytes of value, most significant first: numbers of
// one width then sort as their texts do. IntToKey(524288, 3) is 08 00 00.
std::string IntToKey(int32_t value, int width);
// The reverse: the bytes read most significant first; "" gives 0.
int32_t KeyToInt(const std::string& key);
// True when either text is empty or the shorter is the start of the longer.
bool PrefixMatch(const std::string& a, const std::string& b);

}  // namespace db
