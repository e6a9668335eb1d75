// Little-endian numbers read out of a file's bytes in tests (0 when the
// bytes end before the number does), and written into them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

inline int32_t Int32At(const std::string& bytes, size_t at) {
  if (bytes.size() < at + 4) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + size_t(i)]);
  return static_cast<int32_t>(v);
}

inline uint16_t Uint16At(const std::string& bytes, size_t at) {
  if (bytes.size() < at + 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

inline void PutInt32At(std::string& bytes, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i) & 0xFF);
}

}  // namespace testing_support
