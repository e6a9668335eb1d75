// Conversion of tournament records as they are read: records of tables 1..4
// written before fields were added at their end get those fields' values of
// the current format. Each step rewrites a field only when its length byte is
// wrong, except the last field of an older record, which is always blanked.
#include <cassert>
#include <initializer_list>

#include "db/records/record_check.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_fields.h"

namespace db {
namespace {

void FixWrong(RecordView& record, std::initializer_list<FieldFix> fixes) {
  for (const FieldFix& fix : fixes) {
    if (!record.IsSound(fix.field)) record.Put(fix.field, fix.value);
  }
}

// The record is of the current format when its last field is sound and the
// file has the current record size.
bool IsCurrent(const RecordView& record, int record_size) {
  const RecordLayout& layout = record.Layout();
  return record.IsSound(layout.FieldCount()) && record_size == layout.Size();
}

void BlankLastField(RecordView& record) { record.Put(record.Layout().FieldCount(), Blanks()); }

void ConvertFtinfo(RecordView& record, int record_size) {
  FixWrong(record, {{31, Zero(2)}, {36, Zero(2)}, {37, Zero(2)}});
  if (IsCurrent(record, record_size)) return;
  FixWrong(record, {{70, Zero(2)}, {71, Zero(2)}, {72, Text("  0")}, {73, Zero(2)},
                    {74, RealOf(72, 1)}, {75, ZeroBytes()}, {76, Zero(2)}, {77, Zero(2)},
                    {78, Text("N")}, {79, Zero(2)}, {80, Zero(2)}, {81, RealOf(74, 2)}});
  BlankLastField(record);
}

// Field 14 of a worksheet item was N or Y; it is now 0 or P.
void ConvertFwksheet(RecordView& record) {
  if (record.IsSound(15)) {
    if (record.Value(14) == "N") record.Set(14, "0");
    else if (record.Value(14) == "Y") record.Set(14, "P");
    return;
  }
  FixWrong(record, {{14, Text("0")}});
  BlankLastField(record);
}

void ConvertFinvoice(RecordView& record, int record_size) {
  FixWrong(record, {{2, Text(" 0")}, {13, Text(" 0")}});
  if (record.Value(11) == "Y") record.Set(3, "S");
  if (IsCurrent(record, record_size)) return;
  FixWrong(record, {{19, RealOf(2, 1)}, {20, RealOf(13, 1)}, {21, Zero(2)}, {22, Zero(2)},
                    {23, Zero(2)}, {24, Zero(2)}, {25, RealOf(19, 2)}, {26, RealOf(20, 2)}});
  BlankLastField(record);
}

void ConvertFinvitem(RecordView& record) {
  if (record.IsSound(12)) return;
  FixWrong(record, {{11, RealOf(4, 2)}});
  BlankLastField(record);
}

}  // namespace

void ConvertOnRead(int table, std::span<uint8_t> record, int record_size) {
  RecordView view(TournamentLayout(table), record);
  switch (table) {
    case dictionary::kFtinfo: ConvertFtinfo(view, record_size); break;
    case dictionary::kFwksheet: ConvertFwksheet(view); break;
    case dictionary::kFinvoice: ConvertFinvoice(view, record_size); break;
    case dictionary::kFinvitem: ConvertFinvitem(view); break;
    default: break;
  }
}

}  // namespace db
