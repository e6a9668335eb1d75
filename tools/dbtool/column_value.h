// A field's stored text as a typed value of a column, for the export: the
// same text that dump shows, read by the field's type. Nothing is lost on
// the way: a text that does not read as its type keeps its characters.
//
//   TYPE     STORED TEXT                     VALUE
//   integer  blanks only                     null
//   real     blanks only                     null
//   integer  binary field                    the big-endian number
//   integer  [+-]digits                      integer
//   integer  a decimal with a fraction       real
//   real     a decimal                       real
//   date     MMDDYYYY or MMYYYY              the text as stored; beside it
//                                            YYYY-MM-DD or YYYY-MM
//   text     printable ASCII                 text
//   any      a byte outside printable ASCII  blob of the bytes
//   blob     any                             blob of the bytes
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "db/records/field_types.h"

namespace dbtool {

struct ColumnValue {
  enum class Kind : uint8_t { kNull, kInteger, kReal, kText, kBlob };
  Kind kind = Kind::kNull;
  int64_t integer = 0;
  double real = 0;
  std::string bytes;  // kText and kBlob

  static ColumnValue Null() { return {}; }
  static ColumnValue Integer(int64_t v) { return {Kind::kInteger, v, 0, {}}; }
  static ColumnValue Real(double v) { return {Kind::kReal, 0, v, {}}; }
  static ColumnValue Text(std::string text) { return {Kind::kText, 0, 0, std::move(text)}; }
  static ColumnValue Blob(std::string bytes) { return {Kind::kBlob, 0, 0, std::move(bytes)}; }
};

ColumnValue ToColumnValue(db::dictionary::FieldType type, bool binary, const std::string& text);

// The ISO 8601 form of a stored date (MMDDYYYY: YYYY-MM-DD; MMYYYY:
// YYYY-MM); none when the text is not such a date.
std::optional<std::string> IsoDate(const std::string& text);

}  // namespace dbtool
