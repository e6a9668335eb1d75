// CRC-32 through zlib.
#include "setup/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace setup {

uint32_t Crc32(uint32_t running, const void* bytes, size_t count) {
  const Bytef* at = static_cast<const Bytef*>(bytes);
  uLong crc = running;
  // zlib takes a length of type uInt: longer spans go in pieces.
  while (count > 0) {
    uInt piece = uInt(std::min<size_t>(count, UINT_MAX));
    crc = crc32(crc, at, piece);
    at += piece;
    count -= piece;
  }
  return uint32_t(crc);
}

}  // namespace setup
