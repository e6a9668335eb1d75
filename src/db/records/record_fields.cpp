// Field access on a record buffer and the values put into fields.
#include "db/records/record_fields.h"

#include <algorithm>
#include <cassert>

#include "support/conversions.h"

namespace db {

RecordView::RecordView(const RecordLayout& layout, std::span<uint8_t> record)
    : layout_(layout), record_(record) {
  // Only checks that the buffer holds the whole layout; a larger buffer is allowed, and with
  // NDEBUG nothing is checked.
  assert(record.size() >= static_cast<size_t>(layout.Size()));
}

int RecordView::Length(int field) const { return record_[layout_.LengthOffset(field)]; }

std::string RecordView::Value(int field) const {
  const int offset = layout_.LengthOffset(field);
  // The clamp keeps the read inside the field: a length byte of 200 on a 10-wide field yields 10
  // characters, and a length byte of 0 yields an empty string.
  const int count = std::min(Length(field), layout_.Width(field));
  return std::string(reinterpret_cast<const char*>(record_.data()) + offset + 1, count);
}

void RecordView::Set(int field, std::string_view value) {
  const int width = layout_.Width(field);
  const int offset = layout_.LengthOffset(field);
  // Set always writes the width as the length byte, so IsSound holds afterwards. A longer value is
  // cut: Text("  0") in a 2-wide field stores two blanks.
  record_[offset] = static_cast<uint8_t>(width);
  for (int k = 0; k < width; ++k) {
    const bool inside = k < static_cast<int>(value.size());
    record_[offset + 1 + k] = inside ? static_cast<uint8_t>(value[k]) : ' ';
  }
}

void RecordView::SetLength(int field, int length) {
  assert(length >= 0 && length <= 255);
  record_[layout_.LengthOffset(field)] = static_cast<uint8_t>(length);
}

void RecordView::Put(int field, const FieldValue& value) {
  // kNotSet leaves every byte of the field unchanged, its length byte included.
  if (value.kind == ValueKind::kNotSet) return;
  Set(field, MakeValue(value, layout_.Width(field), *this));
}

std::string MakeValue(const FieldValue& value, int width, const RecordView& record) {
  switch (value.kind) {
    case ValueKind::kNotSet:
      assert(false && "a field that is not set has no value to make");
      return {};
    case ValueKind::kBlanks:
      return std::string(width, ' ');
    case ValueKind::kZero:
      return support::RealToText(width, value.decimals, 0.0);
    case ValueKind::kText:
      return std::string(value.text);
    case ValueKind::kZeroBytes:
      return std::string(width, '\0');
    case ValueKind::kIntOf:
      // The source field is read from this same record at the moment of the call, so a fix applied
      // to the source afterwards does not change the derived value.
      return support::RealToText(width, value.decimals,
                                 support::TextToInt(record.Value(value.source)));
    case ValueKind::kRealOf:
      return support::RealToText(width, value.decimals,
                                 support::TextToReal(record.Value(value.source)));
  }
  // Reached only with a kind outside the enum.
  return {};
}

}  // namespace db
