// Folder listing with an attribute mask, record style: FindFirstEntry fills a
// SearchRecord with the first match, FindNextEntry with each further one, and
// FindCloseEntry releases the listing.
//
// Entries whose attributes hold any of hidden, system, volume or directory
// that the mask does not hold are skipped; mask 63 lists every entry, folders
// included. "." and ".." come back like any other entry; callers skip them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/listing.h"

namespace support {

struct SearchRecord {
  std::string name;      // without folder
  int attributes = 0;    // read-only 1, hidden 2, system 4, volume 8, directory 16, archive 32
  int64_t size = 0;
  int32_t time = 0;      // last write, DOS date-time
  int mask = 0;          // the attribute filter of the listing
  platform::Listing listing;  // open between a successful first entry and the close
};

// 0 and the first matching entry, or the system's error number. When nothing
// matches, the listing is already released and the record closed.
int FindFirstEntry(const std::string& pattern, int mask, SearchRecord& record);
// 0 and the next matching entry, or the system's error number.
int FindNextEntry(SearchRecord& record);
// Releases the listing; does nothing on a closed record.
void FindCloseEntry(SearchRecord& record);

}  // namespace support
