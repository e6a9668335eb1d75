// Folder listing with an attribute mask over platform::Listing.
#include "support/find_entry.h"

#include "platform/error_codes.h"

namespace support {
namespace {

void Fill(SearchRecord& record, const platform::FoundEntry& entry) {
  record.name = entry.name;
  record.attributes = entry.attributes;
  record.size = entry.size;
  record.time = entry.dos_time;
}

}  // namespace

int FindFirstEntry(const std::string& pattern, int mask, SearchRecord& record) {
  record.mask = mask;
  platform::FoundEntry entry;
  int error = record.listing.First(pattern, mask, entry);
  if (error != platform::kOk) {
    record.listing.Close();
    return error;
  }
  Fill(record, entry);
  return platform::kOk;
}

int FindNextEntry(SearchRecord& record) {
  if (!record.listing.is_open()) return platform::kNoMoreFiles;
  platform::FoundEntry entry;
  int error = record.listing.Next(entry);
  if (error == platform::kOk) Fill(record, entry);
  return error;
}

void FindCloseEntry(SearchRecord& record) {
  if (record.listing.is_open()) record.listing.Close();
}

}  // namespace support
