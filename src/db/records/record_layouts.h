// Record layouts of both databases: the types of the field dictionary and
// its look-ups. The dictionary itself (every table's fields in order) is in
// record_dictionary.h; offsets and layout sizes are derived from it here,
// never counted by hand.
//
// A record is one slot of a data file:
//
//   OFFSET          SIZE   CONTENT
//   0               4      slot status: 0 for a live record (the free-chain
//                          link in a deleted slot)
//   4               1      length byte of field 1 (equals its width when sound)
//   5               w1     characters of field 1, padded with blanks
//   5 + w1          1      length byte of field 2
//   ...                    and so on for every field, in order
//
// Layout size = 4 + the sum over the fields of (width + 1). The record size a
// data file is opened with may be smaller (an older format holds a prefix of
// the fields) or, for PLAYERGR, larger (its slots are 20 bytes).
#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string_view>

namespace db {

inline constexpr int kPlayerTableCount = 11;
inline constexpr int kTournamentTableCount = 7;
inline constexpr int kSlotStatusSize = 4;
inline constexpr int kMaxFieldsPerTable = 82;

// How a value is made for a field of a given width. Used for the blank
// values of the tournament tables and for the values the record check puts
// into fields.
enum class ValueKind : uint8_t {
  kNotSet,     // leave the field as it is
  kBlanks,     // width blanks
  kZero,       // RealToText of 0 in the width with `decimals` decimals
  kText,       // the literal `text`
  kZeroBytes,  // width bytes of value 0
  kIntOf,      // RealToText of TextToInt of field `source`, `decimals` decimals
  kRealOf,     // RealToText of TextToReal of field `source`, `decimals` decimals
};

struct FieldValue {
  ValueKind kind = ValueKind::kNotSet;
  int decimals = 0;
  std::string_view text = {};
  int source = 0;
};

inline constexpr FieldValue NotSet() { return {}; }
inline constexpr FieldValue Blanks() { return {ValueKind::kBlanks}; }
inline constexpr FieldValue Zero(int decimals) { return {ValueKind::kZero, decimals}; }
inline constexpr FieldValue Text(std::string_view text) { return {ValueKind::kText, 0, text}; }
inline constexpr FieldValue ZeroBytes() { return {ValueKind::kZeroBytes}; }
inline constexpr FieldValue IntOf(int source, int decimals) {
  return {ValueKind::kIntOf, decimals, {}, source};
}
inline constexpr FieldValue RealOf(int source, int decimals) {
  return {ValueKind::kRealOf, decimals, {}, source};
}

// A value that a conversion puts into one field of a record.
struct FieldFix {
  int field;
  FieldValue value;
};

// One field of a table: its name (empty where the dictionary gives none), its
// width, its value in a blank record (tournament tables only), and whether
// it holds a binary number (big-endian bytes, IntToKey) instead of text:
// every byte of such a field is its value, a last 0x20 too.
struct FieldDef {
  std::string_view name;
  int width;
  FieldValue blank = {};
  bool binary = false;
};

// A table's layout with the offsets derived from its fields. Fields are
// numbered from 1, as everywhere in the suite.
class RecordLayout {
 public:
  constexpr RecordLayout(std::string_view name, std::span<const FieldDef> fields,
                         int last_variable_field)
      : name_(name), fields_(fields), last_variable_field_(last_variable_field) {
    assert(fields.size() <= offsets_.size());
    int offset = kSlotStatusSize;
    for (size_t i = 0; i < fields.size(); ++i) {
      offsets_[i] = offset;
      offset += fields[i].width + 1;
    }
    size_ = offset;
  }

  constexpr std::string_view Name() const { return name_; }
  constexpr int FieldCount() const { return static_cast<int>(fields_.size()); }
  constexpr const FieldDef& Field(int i) const {
    assert(i >= 1 && i <= FieldCount());
    return fields_[i - 1];
  }
  constexpr int Width(int i) const { return Field(i).width; }
  // Offset of field i's length byte; its characters follow it.
  constexpr int LengthOffset(int i) const {
    assert(i >= 1 && i <= FieldCount());
    return offsets_[i - 1];
  }
  // Offset just past field i: the record size of a format that ends with it.
  constexpr int FieldEnd(int i) const { return LengthOffset(i) + 1 + Width(i); }
  constexpr int Size() const { return size_; }
  // The table's last variable field as the dictionary keeps it (0 for none).
  constexpr int LastVariableField() const { return last_variable_field_; }

  // Number of the field with that name, 0 when there is none.
  constexpr int FieldNumber(std::string_view name) const {
    for (int i = 1; i <= FieldCount(); ++i) {
      if (!name.empty() && Field(i).name == name) return i;
    }
    return 0;
  }

 private:
  std::string_view name_;
  std::span<const FieldDef> fields_;
  int last_variable_field_;
  std::array<int, kMaxFieldsPerTable> offsets_{};
  int size_ = 0;
};

// The layouts by table number: player tables 1..11, tournament tables 1..7.
const RecordLayout& PlayerLayout(int table);
const RecordLayout& TournamentLayout(int table);

}  // namespace db
