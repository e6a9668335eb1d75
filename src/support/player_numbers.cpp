// Player numbers of conversions.h: the check-digit test and the key form.
//
// A player number is 7 characters: a digit, or a letter I..R standing for
// the digits 0..9 (its code less 25 is the digit's code); five digits; a
// check digit. A digit 0 typed in front is taken as the letter O (6).
#include <cctype>

#include "support/conversions.h"

namespace support {
namespace {

constexpr int kLetterShift = 25;  // 'I' - '0'

unsigned char Upper(char c) { return static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c))); }

// The digit 0..9 at a place (the first may be a letter), or -1.
int DigitAt(const std::string& number, size_t place) {
  unsigned char c = Upper(number[place]);
  if (place == 0 && c > '9') c = static_cast<unsigned char>(c - kLetterShift);
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

bool IsValidPlayerNumber(std::string& number, int /*reserved*/) {
  if (number.size() != 7) return false;
  if (number[0] == '0') number[0] = 'O';
  int digits[7];
  for (size_t place = 0; place < 7; ++place)
    if ((digits[place] = DigitAt(number, place)) < 0) return false;
  int sum = 0;
  for (size_t place = 0; place < 6; ++place) sum += digits[place] * int(7 - place);
  int check = sum % 11;
  if (check != 0) check = 11 - check;
  return digits[6] == check;
}

std::string PlayerNumberKey(const std::string& number) {
  std::string key;
  for (char c : number) key += char(Upper(c));
  if (key.empty()) return key;
  if (key[0] == '0') key[0] = 'O';
  unsigned char first = static_cast<unsigned char>(key[0]);
  if (first <= '9') return key;
  return char(first - kLetterShift) + key.substr(1, 6);
}

}  // namespace support
