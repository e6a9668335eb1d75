// Single header values of a record file that is not open through the engine
// (the open checks of the databases look at a file before they open it; the
// repair counts the records of a file it has not opened yet). Offsets are
// those of slot 0 (record_file.h), or beyond it for values other layers keep
// there. Failures here are answers (0, or nothing written), never reports.
#pragma once
#include <cstdint>
#include <string>

#include "db/engine/record_file.h"

namespace db {

// PeekHeaderInt at this offset, the first byte after the header, answers the
// used-record count (slots − free slots − 1) instead of the bytes there.
inline constexpr int kUsedCountPeek = kHeaderSize;

// The int32 at a byte offset of the file; 0 when it cannot be read, and for
// kUsedCountPeek the used-record count (0 without a positive record size).
int32_t PeekHeaderInt(const std::string& path, int offset);
// Writes an int32 at a byte offset of the file; failures are ignored.
void PokeHeaderInt(const std::string& path, int offset, int32_t value);

}  // namespace db
