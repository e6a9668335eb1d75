// Single header values of a record file that is not open through the engine
// (the open checks of the databases look at a file before they open it; the
// repair counts the records of a file it has not opened yet). Offsets are
// those of slot 0 (record_file.h), or beyond it for values other layers keep
// there. Failures here are answers (0, or nothing written), never reports.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "db/engine/record_file.h"

namespace db {

// PeekHeaderInt at this offset, the first byte after the header, answers the
// used-record count (slots − free slots − 1) instead of the bytes there.
// Offset 20 is no header field, so the suite asks there for a closed table's record count.
inline constexpr int kUsedCountPeek = kHeaderSize;

// The int32 at a byte offset of the file; 0 when it cannot be read, and for
// kUsedCountPeek the used-record count (0 without a positive record size).
int32_t PeekHeaderInt(const std::string& path, int offset);
// The same for a caller to whom a file that is there but cannot be read is
// not an absent one (the stored size an open goes by): 0 when the file is
// not there or ends before the value; nothing, with the error in IoError,
// when it is there but cannot be opened or read.
std::optional<int32_t> ReadHeaderInt(const std::string& path, int offset);
// Writes an int32 at a byte offset of the file; failures are ignored.
void PokeHeaderInt(const std::string& path, int offset, int32_t value);

}  // namespace db
