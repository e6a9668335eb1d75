// Field access on a record held in a caller's byte buffer, by the table's
// layout (record_layouts.h), and the values the record check and the blank
// records put into fields.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "db/records/record_layouts.h"

namespace db {

class RecordView {
 public:
  // The buffer holds at least the layout (it may be larger: slots of a size
  // above the layout, or a buffer shared by several sizes).
  RecordView(const RecordLayout& layout, std::span<uint8_t> record);

  const RecordLayout& Layout() const { return layout_; }
  int Length(int field) const;
  bool IsSound(int field) const { return Length(field) == layout_.Width(field); }
  // The field's value: the characters its length byte counts, never more
  // than its width (a length byte is outside input and may be anything).
  std::string Value(int field) const;
  // Stores a value: the length byte becomes the width; the first width
  // characters of the value, padded with blanks when it is shorter.
  void Set(int field, std::string_view value);
  void SetLength(int field, int length);
  // Stores a value made by its kind (no change for ValueKind::kNotSet).
  void Put(int field, const FieldValue& value);

 private:
  const RecordLayout& layout_;
  std::span<uint8_t> record_;
};

// The text of a made value for a field of that width; the fields named as
// sources are read from the record.
std::string MakeValue(const FieldValue& value, int width, const RecordView& record);

}  // namespace db
