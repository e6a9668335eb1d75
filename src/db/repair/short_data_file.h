// A data file that ends before its header slot is whole holds no record:
// the engine's open would read beyond its end (or refuse the size it
// stores). The repair makes such a file an empty table before it opens it,
// keeping what slot 0 still holds of the file-set stamp, the format version
// and the bytes other layers keep after the header.
#pragma once
#include <cstdint>
#include <string>

namespace db::repair {

// When the file at path is shorter than slot_size (the slot size its open
// would use), re-creates it as an empty data file of fresh_size and returns
// true; a missing file, or one holding its header slot, is left as it is.
bool RenewShortDataFile(const std::string& path, int32_t slot_size, int32_t fresh_size);

}  // namespace db::repair
