// CRC-32 as zlib, gzip and PKZIP compute it (reflected polynomial EDB88320,
// initial and final XOR FFFFFFFF), by zlib's own crc32. A running value
// starts at 0 and takes the bytes in order, in as many calls as it likes,
// so a copy computes it chunk by chunk while it writes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace setup {

uint32_t Crc32(uint32_t running, const void* bytes, size_t count);

}  // namespace setup
