// The walk of the fields common to both record checks.
#pragma once
#include "db/records/record_fields.h"

namespace db {

// Calls rule(field) for every field whose length byte differs from its
// width, in field order; the rule converts the record and answers whether it
// is still sound. The length byte is then set to the width. Returns false
// when any rule declared the record damaged.
template <typename Rule>
bool WalkFields(RecordView& record, Rule&& rule) {
  bool valid = true;
  const RecordLayout& layout = record.Layout();
  for (int field = 1; field <= layout.FieldCount(); ++field) {
    if (record.IsSound(field)) continue;
    if (!rule(field)) valid = false;
    record.SetLength(field, layout.Width(field));
  }
  return valid;
}

}  // namespace db
