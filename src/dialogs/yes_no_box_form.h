// TYesNoBoxForm: the one window of the suite's message boxes. Created for
// each box, configured by the entry point (YesNoBoxU.h), laid out by
// LayoutBox to fit its message, shown modally, then gone.
//
// Designed: client area 308 by 95, single fixed border, no title-bar
// buttons, font "MS Sans Serif", help file "Tallymate.hlp".
//
//   control    left  top  size    caption    role
//   Label1        6    0          message    lines split at carriage returns
//   YesBut        6   51  60x26   "&Yes"     default; Acceptit
//   NoBut        77   51  60x26   "&No"      NoClick
//   CanButton   147   51  70x26   "&Cancel"  cancel (Escape); CancelIt
//   HelpBut     220   51  60x26   "&Help"    Dohelp (F1 for the help context)
#pragma once
#include <cstdint>
#include <string>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"

namespace dialogs {

class TYesNoBoxForm : public ui::Form {
 public:
  // The form in the given font size, in points.
  explicit TYesNoBoxForm(int font_points);

  // Sizes the window to the title and message and places it by the code.
  void LayoutBox(const std::string& title, const std::string& message, int16_t help_context,
                 uint8_t position_code);

  const std::string& help_file() const { return help_file_; }
  int help_context() const { return help_context_; }

  ui::Label Label1{this, "Label1"};
  ui::Button YesBut{this, "YesBut"};
  ui::Button NoBut{this, "NoBut"};
  ui::Button CanButton{this, "CanButton"};
  ui::Button HelpBut{this, "HelpBut"};

 private:
  void Acceptit();
  void NoClick();
  void CancelIt();
  void Dohelp();
  bool KeyPressed(ui::Key key);
  void PlaceWindow(int width, int client_height, uint8_t position_code);
  void PlaceButtons();

  std::string help_file_ = "Tallymate.hlp";
  int help_context_ = 0;
};

}  // namespace dialogs
