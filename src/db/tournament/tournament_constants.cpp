// Texts and tables of the tournament database's screens.
#include "db/tournament/tournament_constants.h"

namespace db {

// Index is table number minus 1: FTINFO (table 1) warns of its worksheet lines in table 2,
// FINVOICE (table 3) of its voucher items in table 4; the other tables warn of nothing.
const std::array<TDelWarn, kTournamentTableCount> DeleteWarnings{{
    {2, "Worksheet items are connected to this tournament."},
    {0, ""},
    {4, "Voucher items are connected to this TD."},
    {0, ""},
    {0, ""},
    {0, ""},
    {0, ""},
}};

// Index is the expense type minus 1; each text starts with its type number.
const std::array<std::string_view, kExpenseTypeCount> ExpenseTypes{
    "1 Sessions", "2 Transportation", "3 Per diem", "4 Hotel", "5 Computer/Printer", "6 Advance", "7 Other",
};

// Type 6 (Advance) has no subtypes, so its row is all empty texts; type 1 fills all seven.
const std::array<std::array<std::string_view, kMaxExpenseSubtypes>, kExpenseTypeCount> ExpenseSubtypes{{
    {"1 DIC sessions", "2 Staff sessions", "3 Supply sessions", "4 Sick leave", "5 Other (non-revenue)",
     "6 Non-Payroll", "7 Training"},
    {"1 Mileage", "2 Air fare", "3 Prepaid", "4 Other"},
    {"1 Allowable", "2 Other"},
    {"1 Accommodation", "2 Complimentary", "3 Master Account", "4 Other"},
    {"1 CPTR (not on voucher)", "2 CPTR (on voucher)"},
    {},
    {"1 On voucher", "2 Not on voucher"},
}};

// Balance items of categories 3 to 6 sort by descending amount in their key.
const std::array<std::string_view, kBalanceCategoryCount> BalanceCategories{
    "1 Deduction", "2 Addition", "3 Money - Checks", "4 Money - Cash", "5 Money - Other", "6 Spon Chk to DRIM",
};

}  // namespace db
