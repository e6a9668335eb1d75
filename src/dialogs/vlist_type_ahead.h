// The type-ahead search of the selection list: the letters typed so far
// pick the first row, from the current one on and round from the top, whose
// text begins with them.
#pragma once
#include <functional>
#include <string>

namespace dialogs {

// Whether the text begins with the search text: from its first character
// in the range '!' to '~' (its first printable non-blank character), the
// next as many characters as the search text has, in upper case, equal it.
// A text without such a character never matches.
bool TypeAheadMatches(const std::string& text, const std::string& search);

// Adds the typed character to the search text and looks for a match from
// the current row to the last, then from the first. When none matches the
// search restarts with the character alone, from the row after the current
// one; when still none matches the search text is emptied. Returns the
// matching row, or the current row when nothing matched.
int TypeAheadSearch(char typed, int current, int rows, const std::function<std::string(int row)>& text_of,
                    std::string& search);

}  // namespace dialogs
