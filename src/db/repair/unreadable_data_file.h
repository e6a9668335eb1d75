// A data file that ends before its header slot is whole holds no record:
// the engine's open would read beyond its end (or refuse the size it
// stores). Nor does one whose header was never written (all its bytes zero):
// its creation was cut short, as a power loss leaves a file made just before
// it, and with no record size stored no slot of it can be told from the
// next. The repair makes such a file an empty table before it opens it,
// keeping what slot 0 of a short file still holds of the file-set stamp, the
// format version and the bytes other layers keep after the header.
#pragma once
#include <cstdint>
#include <string>

namespace db::repair {

enum class Renewal { kNone, kShort, kHeaderNeverWritten };

// When the file at path is shorter than slot_size (the slot size its open
// would use), or its header was never written, re-creates it as an empty
// data file of fresh_size and says which; a missing file, or one holding a
// written header slot, is left as it is (kNone).
Renewal RenewUnreadableDataFile(const std::string& path, int32_t slot_size, int32_t fresh_size);

}  // namespace db::repair
