// CSV fields and records.
#include "csv_text.h"

#include <cstdio>
#include <cstdlib>

#include "text_escape.h"

namespace dbtool {

// Returns the text unchanged unless it holds a comma, double quote, CR or LF. Otherwise it wraps
// the text in double quotes and doubles each quote inside, so a"b becomes "a""b".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvValue(const ColumnValue& value) {
  using Kind = ColumnValue::Kind;
  switch (value.kind) {
    case Kind::kNull: return "";
    case Kind::kInteger: return std::to_string(value.integer);
    case Kind::kReal: {
      char text[32];
      // Tries 15, 16 and then 17 significant digits and keeps the first text that strtod reads
      // back as the same double. For example, 0.1 stops at 15 digits as "0.1". When no width reads
      // back equal, as for NaN, the 17-digit text is kept.
      for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value.real);
        if (std::strtod(text, nullptr) == value.real) break;
      }
      return text;
    }
    case Kind::kText: return CsvField(value.bytes);
    case Kind::kBlob: return CsvField(Printable(value.bytes));
  }
  return "";
}

std::string CsvRecord(const std::vector<std::string>& fields) {
  std::string line;
  // A comma goes before every field but the first. An empty vector gives a bare CR LF.
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\r\n";
}

}  // namespace dbtool
