// Typed values of stored field texts.
#include "column_value.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace dbtool {
namespace {

using db::dictionary::FieldType;

constexpr size_t kMaxIntegerDigits = 18;  // always fits an int64

bool IsPrintableAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<int64_t> ParseInteger(const std::string& text) {
  const size_t digits_at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const size_t digits = text.size() - digits_at;
  if (digits == 0 || digits > kMaxIntegerDigits) return std::nullopt;
  if (!std::all_of(text.begin() + long(digits_at), text.end(), IsDigit)) return std::nullopt;
  return std::strtoll(text.c_str(), nullptr, 10);
}

// A plain decimal: sign, digits, a point, digits (no exponent, no hex).
std::optional<double> ParseReal(const std::string& text) {
  const size_t digits_at = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (size_t i = digits_at; i < text.size(); ++i) {
    if (IsDigit(text[i])) digit = true;
    else if (text[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digit) return std::nullopt;
  return std::strtod(text.c_str(), nullptr);
}

ColumnValue BigEndian(const std::string& bytes) {
  int64_t value = 0;
  for (char c : bytes) value = value << 8 | static_cast<uint8_t>(c);
  return ColumnValue::Integer(value);
}

ColumnValue Number(FieldType type, const std::string& text) {
  const std::string number = Trimmed(text);
  if (type == FieldType::kInteger) {
    if (const auto i = ParseInteger(number)) return ColumnValue::Integer(*i);
  }
  if (const auto r = ParseReal(number)) return ColumnValue::Real(*r);
  return ColumnValue::Text(text);
}

int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int Digits(const std::string& text, size_t at, size_t count) { return std::stoi(text.substr(at, count)); }

}  // namespace

std::optional<std::string> IsoDate(const std::string& text) {
  if ((text.size() != 8 && text.size() != 6) || !std::all_of(text.begin(), text.end(), IsDigit)) return std::nullopt;
  const int month = Digits(text, 0, 2);
  const std::string year = text.substr(text.size() - 4);
  if (month < 1 || month > 12 || year == "0000") return std::nullopt;
  const std::string mm = text.substr(0, 2);
  if (text.size() == 6) return year + "-" + mm;
  const int day = Digits(text, 2, 2);
  if (day < 1 || day > DaysIn(month, std::stoi(year))) return std::nullopt;
  return year + "-" + mm + "-" + text.substr(2, 2);
}

ColumnValue ToColumnValue(FieldType type, bool binary, const std::string& text) {
  if (binary) return type == FieldType::kInteger ? BigEndian(text) : ColumnValue::Blob(text);
  if (type == FieldType::kBlob || !IsPrintableAscii(text)) return ColumnValue::Blob(text);
  if (type == FieldType::kText || type == FieldType::kDate) return ColumnValue::Text(text);
  if (Trimmed(text).empty()) return {};
  return Number(type, text);
}

}  // namespace dbtool
