// Encoding and decoding of the 31-byte entry header.
#include "setup/entry_header.h"

#include <algorithm>
#include <cstring>

namespace setup {
namespace {

constexpr int kNameAt = 0, kSizeAt = 13, kDateAt = 17, kReservedAt = 21, kVersionAt = 22;

uint32_t Get32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void Put32(unsigned char* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

// A length-prefixed text: one length byte, then up to `field` characters.
std::string GetText(const unsigned char* p, int field) {
  int length = std::min<int>(p[0], field);
  return std::string(reinterpret_cast<const char*>(p + 1), size_t(length));
}

void PutText(unsigned char* p, const std::string& text, int field) {
  size_t length = std::min(text.size(), size_t(field));
  p[0] = static_cast<unsigned char>(length);
  std::memcpy(p + 1, text.data(), length);
}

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
