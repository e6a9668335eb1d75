// Little-endian integers inside byte buffers, as every file format of the
// engine stores them.
#pragma once
#include <cstdint>

namespace db {

inline int32_t LoadInt32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

inline uint16_t LoadUint16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

inline void StoreInt32(uint8_t* p, int32_t value) {
  const uint32_t v = uint32_t(value);
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

inline void StoreUint16(uint8_t* p, uint16_t value) {
  p[0] = uint8_t(value);
  p[1] = uint8_t(value >> 8);
}

}  // namespace db
