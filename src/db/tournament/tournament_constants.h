// Texts and tables of the tournament database that its screens use: the
// warning before a record with linked items is deleted, the expense types
// with their subtypes, and the balance categories. Indexed from 0 here;
// table, type and category numbers start at 1.
#pragma once
#include <array>
#include <string_view>

#include "db/records/record_layouts.h"

namespace db {

struct TDelWarn {
  int linked_table;          // 0: no warning
  std::string_view message;
};

inline constexpr int kExpenseTypeCount = 7;
inline constexpr int kMaxExpenseSubtypes = 7;
inline constexpr int kBalanceCategoryCount = 6;

// By table 1..7 (index table - 1).
extern const std::array<TDelWarn, kTournamentTableCount> DeleteWarnings;
extern const std::array<std::string_view, kExpenseTypeCount> ExpenseTypes;
// By expense type; a type has fewer subtypes than 7 where the list ends in
// empty texts.
extern const std::array<std::array<std::string_view, kMaxExpenseSubtypes>, kExpenseTypeCount> ExpenseSubtypes;
extern const std::array<std::string_view, kBalanceCategoryCount> BalanceCategories;

}  // namespace db
