// Field conversions shared by the suite's database units: numbers, blanks,
// dates, message wrapping, player numbers and the program version.
//
// Texts are byte strings of the single-byte character set. A blank is the
// character 32 only; tabs and other control characters are not blanks.
#pragma once
#include <cstdint>
#include <string>

namespace support {

// The text with every blank taken out.
std::string RemoveBlanks(const std::string& text);
// True when the text holds nothing but blanks (an empty text is blank).
bool IsBlank(const std::string& text);

// The text, blanks removed, as a signed decimal integer ("+" or "-" allowed
// in front); 0 when it is empty, holds any other character, or does not fit.
int32_t TextToInt(const std::string& text);
// As TextToInt, for a decimal number with an optional fraction and exponent
// ("12", "-0.65", "1.5E3").
double TextToReal(const std::string& text);
// Fixed-point text with exactly `decimals` digits after the point (no point
// when 0), right-aligned in `width` characters; a longer text is not cut.
std::string RealToText(int width, int decimals, double value);

// The sortable key YYYYMMDD of a date text MMDDYYYY; a 6-character text is
// read as MMYYYY and keys as YYYYMM01. Shorter texts are padded on the left
// with blanks to 8 characters first.
std::string DateToKey(const std::string& date);
// Today's local date as MMDDYYYY.
std::string TodayText();

// The text broken into lines of at most `width` characters, joined by
// carriage returns (no line feed). Breaks fall on the last blank or carriage
// return that fits; blanks and carriage returns at the start of a line are
// dropped. A word longer than the width is cut after `width` characters.
std::string WrapText(const std::string& text, int width);

// The check of a 7-character player number: a letter I to R (or a digit) in
// front, five digits, and a check digit (weights 7 to 2, modulo 11). A digit
// 0 in front stands for the letter O and is written back as O into the
// caller's text, whether or not the number passes. `reserved` is not used.
bool IsValidPlayerNumber(std::string& number, int reserved = 0);
// The key form of a player number: upper case; a letter in front becomes the
// digit it stands for (I..R give 0..9, a leading 0 counts as O and gives 6)
// and the key is cut to 7 characters; a number led by any character up to
// "9" is its own key.
std::string PlayerNumberKey(const std::string& number);

// "W7.42", and its number in hundredths, 742.
std::string VersionText();
int ProgramVersion();

}  // namespace support
