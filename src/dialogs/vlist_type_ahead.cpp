// The selection list's type-ahead search.
#include "dialogs/vlist_type_ahead.h"

#include <cctype>

namespace dialogs {
namespace {

char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// First matching row of [first, rows) and then [0, stop), or -1.
int FindFrom(int first, int stop, int rows, const std::function<std::string(int)>& text_of,
             const std::string& search) {
  for (int row = first; row < rows; ++row)
    if (TypeAheadMatches(text_of(row), search)) return row;
  for (int row = 0; row < stop && row < rows; ++row)
    if (TypeAheadMatches(text_of(row), search)) return row;
  return -1;
}

}  // namespace

bool TypeAheadMatches(const std::string& text, const std::string& search) {
  size_t start = 0;
  while (start < text.size() && (text[start] < '!' || text[start] > '~')) ++start;
  if (start == text.size() || text.size() - start < search.size()) return false;
  for (size_t i = 0; i < search.size(); ++i)
    if (Upper(text[start + i]) != search[i]) return false;
  return true;
}

int TypeAheadSearch(char typed, int current, int rows, const std::function<std::string(int row)>& text_of,
                    std::string& search) {
  search += Upper(typed);
  int found = FindFrom(current, current, rows, text_of, search);
  if (found < 0) {
    search = std::string(1, Upper(typed));
    found = FindFrom(current + 1, current, rows, text_of, search);
  }
  if (found < 0) {
    search.clear();
    return current;
  }
  return found;
}

}  // namespace dialogs
