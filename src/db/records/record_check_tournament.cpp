// The record check of the tournament tables and their blank records. The
// check knows, per table, the fields that later versions added or widened;
// a mismatching length byte there gets the field's value of the current
// format, anywhere else it marks the record as damaged.
#include <algorithm>
#include <cassert>
#include <span>

#include "db/records/record_check.h"
#include "db/records/record_dictionary.h"
#include "db/records/record_walk.h"

namespace db {
namespace {

constexpr FieldFix kFtinfoFixes[] = {
    {31, Zero(2)},       {36, Zero(2)},      {70, Zero(2)},  {71, Zero(2)},
    {37, Zero(2)},       {80, Zero(2)},      {72, Text("  0")},
    {73, Zero(2)},       {77, Zero(2)},      {79, Zero(2)},
    {74, IntOf(72, 1)},  {75, ZeroBytes()},  {76, Zero(2)},  {78, Text("N")},
    {81, RealOf(74, 2)}, {82, Blanks()},
};
constexpr FieldFix kFwksheetFixes[] = {{14, Text("N")}, {15, Blanks()}};
constexpr FieldFix kFinvoiceFixes[] = {
    {2, Text(" 0")},    {13, Text(" 0")},   {19, IntOf(2, 1)},  {20, IntOf(13, 1)},
    {21, Zero(2)},      {23, Zero(2)},      {24, Zero(2)},      {22, Zero(2)},
    {25, RealOf(19, 2)}, {26, RealOf(20, 2)}, {27, Blanks()},
};
constexpr FieldFix kFinvitemFixes[] = {{4, Zero(1)}, {11, RealOf(4, 2)}, {12, Blanks()}};
constexpr FieldFix kBalanceFixes[] = {{9, Blanks()}};

std::span<const FieldFix> Fixes(int table) {
  switch (table) {
    case dictionary::kFtinfo: return kFtinfoFixes;
    case dictionary::kFwksheet: return kFwksheetFixes;
    case dictionary::kFinvoice: return kFinvoiceFixes;
    case dictionary::kFinvitem: return kFinvitemFixes;
    case dictionary::kFbalance:
    case dictionary::kFofs: return kBalanceFixes;
    default: return {};
  }
}

}  // namespace

bool CheckTournamentRecord(int table, std::span<uint8_t> record) {
  RecordView view(TournamentLayout(table), record);
  const std::span<const FieldFix> fixes = Fixes(table);
  return WalkFields(view, [&](int field) {
    const auto fix = std::find_if(fixes.begin(), fixes.end(),
                                  [field](const FieldFix& f) { return f.field == field; });
    if (fix == fixes.end()) return false;
    view.Put(field, fix->value);
    return true;
  });
}

void BlankTournamentRecord(int table, std::span<uint8_t> record) {
  RecordView view(TournamentLayout(table), record);
  for (int field = 1; field <= view.Layout().FieldCount(); ++field) {
    view.Put(field, view.Layout().Field(field).blank);
  }
}

}  // namespace db
