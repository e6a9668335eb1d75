// Printable texts.
#include "text_escape.h"

#include <cstdio>

namespace dbtool {

// Example: the bytes A, backslash and 0x07 come out as A\\\x07; doubling the backslash keeps a
// literal backslash apart from the start of an escape.
std::string Printable(const std::string& bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      // Four characters for "\xHH" plus the terminating null.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    }
  }
  return out;
}

std::string Quoted(const std::string& bytes) { return "\"" + Printable(bytes) + "\""; }

}  // namespace dbtool
