// The field kinds of the package format: 32-bit little-endian numbers and
// length-prefixed texts (one length byte, then a field of fixed width whose
// bytes past the length are ignored).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace setup {

inline uint32_t Get32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void Put32(unsigned char* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The text of a field `field` characters wide; a length above that is cut
// to the field.
inline std::string GetText(const unsigned char* p, int field) {
  int length = std::min<int>(p[0], field);
  return std::string(reinterpret_cast<const char*>(p + 1), size_t(length));
}

// Writes the length and the characters; a longer text is cut to the field.
// The bytes past the length are left as they are.
inline void PutText(unsigned char* p, const std::string& text, int field) {
  size_t length = std::min(text.size(), size_t(field));
  p[0] = static_cast<unsigned char>(length);
  std::memcpy(p + 1, text.data(), length);
}

}  // namespace setup
