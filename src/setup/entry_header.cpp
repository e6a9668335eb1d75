// Encoding and decoding of the 31-byte entry header.
#include "setup/entry_header.h"

#include <cstring>

#include "setup/package_fields.h"

namespace setup {
namespace {

constexpr int kNameAt = 0, kSizeAt = 13, kDateAt = 17, kReservedAt = 21, kVersionAt = 22;

}  // namespace

EntryHeader DecodeEntryHeader(const unsigned char (&bytes)[kEntryHeaderSize]) {
  EntryHeader header;
  header.name_length = bytes[kNameAt];
  header.name = GetText(bytes + kNameAt, kMaxNameLength);
  header.size = int32_t(Get32(bytes + kSizeAt));
  header.date = Get32(bytes + kDateAt);
  header.version_length = bytes[kVersionAt];
  header.version = GetText(bytes + kVersionAt, kMaxVersionLength);
  return header;
}

void EncodeEntryHeader(const EntryHeader& header, unsigned char (&bytes)[kEntryHeaderSize]) {
  std::memset(bytes, 0, sizeof bytes);
  PutText(bytes + kNameAt, header.name, kMaxNameLength);
  Put32(bytes + kSizeAt, uint32_t(header.size));
  Put32(bytes + kDateAt, header.date);
  bytes[kReservedAt] = 0;
  PutText(bytes + kVersionAt, header.version, kMaxVersionLength);
}

}  // namespace setup
