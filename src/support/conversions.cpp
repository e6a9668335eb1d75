// Number, blank, date and version conversions of conversions.h.
#include "support/conversions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace support {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from i; true when there was at least one.
bool SkipDigits(const std::string& text, size_t& i) {
  size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

// [+-]digits[.digits][(e|E)[+-]digits], with a digit before or after the
// point. Rejects what from_chars would also take (inf, nan, hex).
bool IsDecimalNumber(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool whole = SkipDigits(text, i);
  bool fraction = false;
  if (i < text.size() && text[i] == '.') fraction = SkipDigits(text, ++i);
  if (!whole && !fraction) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!SkipDigits(text, i)) return false;
  }
  return i == text.size();
}

// from_chars takes no "+" in front.
std::string WithoutPlus(const std::string& text) { return text.starts_with('+') ? text.substr(1) : text; }

}  // namespace

std::string RemoveBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

int32_t TextToInt(const std::string& text) {
  std::string number = RemoveBlanks(text);
  std::string digits = WithoutPlus(number);
  // One sign at most: after a "+" a digit must follow.
  bool had_plus = digits.size() < number.size();
  if (digits.empty() || digits[0] == '+' || (had_plus && digits[0] == '-')) return 0;
  int32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
  return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

double TextToReal(const std::string& text) {
  std::string number = RemoveBlanks(text);
  if (!IsDecimalNumber(number)) return 0.0;
  number = WithoutPlus(number);
  double value = 0.0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  return error == std::errc() && end == number.data() + number.size() ? value : 0.0;
}

std::string RealToText(int width, int decimals, double value) {
  if (decimals < 0) decimals = 0;
  if (width < 0) width = 0;
  int n = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  if (n < 0) return std::string();
  std::vector<char> buffer(size_t(n) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%*.*f", width, decimals, value);
  return std::string(buffer.data(), size_t(n));
}

std::string DateToKey(const std::string& date) {
  std::string full = date;
  if (full.size() == 6) {
    full = full.substr(0, 2) + "01" + full.substr(2, 4);
  } else if (full.size() < 8) {
    full.insert(0, 8 - full.size(), ' ');
  }
  return full.substr(4, 4) + full.substr(0, 2) + full.substr(2, 2);
}

std::string TodayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

std::string VersionText() { return "W7.42"; }

int ProgramVersion() { return int(std::lround(TextToReal(VersionText().substr(1, 4)) * 100.0)); }

}  // namespace support
