// A record buffer for the record-check tests, laid out from the widths of a
// table's fields by the test itself: every field starts sound (length byte =
// width) and filled with a given character, and fields are set by name or
// number with their raw characters.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/records/record_layouts.h"

namespace record_testing {

class TestRecord {
 public:
  explicit TestRecord(const db::RecordLayout& layout, char fill = ' ')
      : layout_(layout), bytes_(static_cast<size_t>(layout.Size()), 0) {
    size_t offset = 4;
    for (int i = 1; i <= layout.FieldCount(); ++i) {
      offsets_.push_back(offset);
      offset += static_cast<size_t>(layout.Field(i).width) + 1;
      SetLength(i, layout.Field(i).width);
      Fill(i, fill);
    }
  }

  std::span<uint8_t> bytes() { return bytes_; }
  const std::vector<uint8_t>& data() const { return bytes_; }

  int Field(std::string_view name) const {
    const int number = layout_.FieldNumber(name);
    EXPECT_NE(number, 0) << name;
    return number;
  }
  int Width(int field) const { return layout_.Field(field).width; }

  // The field's raw characters over its whole width.
  std::string Chars(int field) const {
    const size_t at = offsets_.at(static_cast<size_t>(field - 1)) + 1;
    return std::string(bytes_.begin() + static_cast<long>(at),
                       bytes_.begin() + static_cast<long>(at) + Width(field));
  }
  std::string Chars(std::string_view name) const { return Chars(Field(name)); }
  int Length(int field) const { return bytes_[offsets_.at(static_cast<size_t>(field - 1))]; }
  int Length(std::string_view name) const { return Length(Field(name)); }

  // Writes the characters at the start of the field (the rest keeps its
  // bytes); the length byte is not touched.
  void Put(int field, std::string_view chars) {
    ASSERT_LE(chars.size(), static_cast<size_t>(Width(field)));
    const size_t at = offsets_.at(static_cast<size_t>(field - 1)) + 1;
    for (size_t k = 0; k < chars.size(); ++k) bytes_[at + k] = static_cast<uint8_t>(chars[k]);
  }
  void Put(std::string_view name, std::string_view chars) { Put(Field(name), chars); }
  // The whole field: the characters padded with blanks.
  void Set(int field, std::string_view chars) {
    Fill(field, ' ');
    Put(field, chars);
  }
  void Set(std::string_view name, std::string_view chars) { Set(Field(name), chars); }
  void Fill(int field, char c) { Put(field, std::string(static_cast<size_t>(Width(field)), c)); }
  void SetLength(int field, int length) {
    bytes_[offsets_.at(static_cast<size_t>(field - 1))] = static_cast<uint8_t>(length);
  }
  void SetLength(std::string_view name, int length) { SetLength(Field(name), length); }

 private:
  const db::RecordLayout& layout_;
  std::vector<uint8_t> bytes_;
  std::vector<size_t> offsets_;
};

inline std::string Bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text.push_back(static_cast<char>(v));
  return text;
}

}  // namespace record_testing
