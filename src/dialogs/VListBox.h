// The selection list (unit VListBox): a small modal window, TVListBoxForm,
// in which the user picks one entry of a list of texts. Its list is virtual:
// the texts are asked for row by row, from an array or string list given to
// SelectFromList or from the caller's callback given to RunListDialog. This
// header keeps the unit's name, as the suite's other programs know it; the
// files behind it are named for what they hold.
//
// Items are numbered from 1 for callers and callbacks. The dialog result is
// the chosen item number, 0 when the dialog was cancelled or closed, or a
// negative item number when the caller's key command ended it so. Item texts
// are cut to 255 characters.
//
// Position code: 1 to 9 name a cell of a 3 by 3 grid over the screen (6 is
// the centre cell); here 0 is the top left cell. Help context: 0 means no
// help; a positive context shows the Help button.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace dialogs {

using StringList = std::vector<std::string>;

// How the items of the next SelectFromList are given: 0 an array of
// null-terminated texts, 1 a ready string list, 2 an array of texts. Reset
// to 0 after every call.
extern uint8_t ListItemKind;
// The text of the item chosen in the last dialog; empty when none was.
extern std::string ChosenItemText;
// The letters typed so far in the type-ahead search; emptied when a dialog
// closes.
extern std::string TypeAheadText;
// The last change of the current row went upward.
extern bool MovedUp;
// A left mouse press came before the last click on the list.
extern bool MouseClicked;

// The items argument of SelectFromList; ListItemKind says which member is
// read.
struct ListItems {
  ListItems(const char* const* texts) : c_texts(texts) {}
  ListItems(const StringList* list) : string_list(list) {}
  ListItems(const std::string* texts) : texts(texts) {}

  const char* const* c_texts = nullptr;    // kind 0
  const StringList* string_list = nullptr;  // kind 1, used as it is
  const std::string* texts = nullptr;       // kind 2
};

// Shows the items with the caption "Select " + what and returns the dialog
// result. The reserved argument is not looked at.
int32_t SelectFromList(uint16_t count, uint16_t initial_item, const std::string& what, const ListItems& items,
                       uint8_t position_code, int reserved, int16_t help_context);

// Supplies the text of an item.
using GetItemTextFn = std::function<void(int item, std::string& text)>;
// Tells whether an item is marked: marked items stand behind a ">" marker
// column, in red, and count as selected rows.
using IsItemMarkedFn = std::function<void(int item, bool& marked)>;
// Acts on a key code (vlist_commands.h) for the current item and answers an
// action: magnitude 1 repaints the current row, 2 every row, 3 chooses the
// current item, 4 ends with the negative current item number. A negative
// action also moves the current row one on: up when the last move went up
// and the row is not the first, otherwise down when it is not the last.
using ListKeyCommandFn = std::function<int(int key_code, int item)>;

// The general dialog; every callback is optional. Without get_item_text the
// items have empty texts.
int32_t RunListDialog(int count,
                      int initial_item,
                      int top_row,                   // first visible item when positive
                      const std::string& caption,
                      const std::string& header,     // a header row when not empty
                      const GetItemTextFn& get_item_text,
                      const IsItemMarkedFn& is_item_marked,
                      const ListKeyCommandFn& list_key_command,
                      uint8_t position_code,
                      int16_t help_context,
                      bool multi_select);

}  // namespace dialogs
