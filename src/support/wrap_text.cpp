// WrapText of conversions.h: long messages broken into lines for the
// message boxes.
#include <algorithm>

#include "support/conversions.h"

namespace support {
namespace {

bool IsBreak(char c) { return c == ' ' || c == '\r'; }

// How many characters of the piece (the next width + 1 characters, or the
// run up to and including a carriage return) make the next line. `consumed`
// is how far the position moves: the line and the blank or carriage return
// it breaks on, which is dropped.
size_t BreakPlace(const std::string& piece, bool ends_in_return, size_t width, size_t& consumed) {
  // A piece cut after its carriage return breaks there, however short.
  if (ends_in_return) {
    consumed = piece.size();
    return piece.size() - 1;
  }
  // The last blank at the third place or later.
  for (size_t place = piece.size(); place >= 3; --place) {
    if (IsBreak(piece[place - 1])) {
      consumed = place;
      return place - 1;
    }
  }
  // One word longer than the line: cut it after width characters.
  consumed = width;
  return width;
}

}  // namespace

std::string WrapText(const std::string& text, int width) {
  const size_t line = size_t(std::max(width, 1));
  std::string result;
  size_t pos = 0;
  for (;;) {
    while (pos + 1 < text.size() && IsBreak(text[pos])) ++pos;
    std::string piece = text.substr(pos, line + 1);
    size_t cr = piece.find('\r');
    bool ends_in_return = cr != std::string::npos;
    if (ends_in_return) {
      piece.resize(cr + 1);
    } else if (piece.size() <= line) {
      return result + piece;
    }
    size_t consumed = 0;
    size_t kept = BreakPlace(piece, ends_in_return, line, consumed);
    result += piece.substr(0, kept);
    result += '\r';
    pos += consumed;  // at least 1: every round moves on
  }
}

}  // namespace support
