// TVListBoxForm: the window of the selection list. Created by RunListDialog,
// set up and placed by Prepare, shown modally, then gone; the result is read
// from it before it goes.
//
// Designed: client area 330 by 334, single fixed border, no title-bar
// buttons, font "MS Sans Serif", help file "Tallymate.hlp".
//
//   control    left  top  size     caption    role
//   OKButton     10  250  60x26    "&OK"      default; Acceptit
//   CanButton   122  250  70x26    "&Cancel"  cancel (Escape); Cancelit
//   HelpBut     232  256  60x26    "&Help"    DoHelp (F1 for the help context)
//   VListBox      0    0  268x238             virtual list, rows 13 high or
//                                             the font's line height if more
#pragma once
#include <cstdint>
#include <string>

#include "dialogs/VListBox.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/virtual_list.h"

namespace dialogs {

// A list item's text is cut to this many characters.
inline constexpr size_t kMaxItemText = 255;

struct ListCallbacks {
  GetItemTextFn get_item_text;
  IsItemMarkedFn is_item_marked;
  ListKeyCommandFn list_key_command;
};

class TVListBoxForm : public ui::Form {
 public:
  // The form in the given font size, in points.
  TVListBoxForm(int font_points, ListCallbacks callbacks);

  // Fills the list, sizes the window to its items and places it.
  void Prepare(int count, int initial_item, int top_row, const std::string& caption, const std::string& header,
               uint8_t position_code, int16_t help_context, bool multi_select);

  // The text of an item (from 1), cut to 255 characters.
  std::string ItemText(int item) const;
  // The dialog result once the window has closed.
  int32_t result() const { return result_; }
  bool accepting() const { return accepting_; }
  const std::string& help_file() const { return help_file_; }
  int help_context() const { return help_context_; }

  ui::Button OKButton{this, "OKButton"};
  ui::Button CanButton{this, "CanButton"};
  ui::Button HelpBut{this, "HelpBut"};
  ui::VirtualList VListBox{this, "VListBox"};

 private:
  int ItemWidth(int item, int tab_stop) const;
  int ExpandedWidth(const std::string& text, int tab_stop) const;
  int TextWidth(const std::string& text) const;
  void SizeAndPlace(int widest, uint8_t position_code);
  int CurrentItem() const { return VListBox.item_index() + 1; }
  bool Marked(int row) const;
  void MoveCurrentRow(int row);
  void Choose(int32_t value);

  // Event handlers.
  std::string VGetItem(int row) const;
  void VGetItemColor(int row, ui::RowColors& colors) const;
  void VSelect(int row, bool& selected) const;
  void VTestSelect(int command);
  void VOnClick();
  void VMouseDown(bool left_button);
  void CharToItem(char typed, int& row);
  void Afterenter();
  void Acceptit();
  void Cancelit();
  void CloseClick();
  void DoHelp();
  bool BoxKeyDown(ui::Key key);

  ListCallbacks callbacks_;
  bool accepting_ = false;
  int32_t result_ = 0;
  int last_row_ = 0;
  std::string help_file_ = "Tallymate.hlp";
  int help_context_ = 0;
};

}  // namespace dialogs
