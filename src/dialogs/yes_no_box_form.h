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

#include "ui/box_window.h"

namespace dialogs {

class TYesNoBoxForm {
 public:
  // The form in the given font size (points), measured with the metrics.
  TYesNoBoxForm(int font_size, ui::BoxMetrics metrics);

  ui::BoxButton& YesBut() { return window_.buttons[kYes]; }
  ui::BoxButton& NoBut() { return window_.buttons[kNo]; }
  ui::BoxButton& CanButton() { return window_.buttons[kCancel]; }
  ui::BoxButton& HelpBut() { return window_.buttons[kHelp]; }

  // Makes the button the only default (cancel) button of the form.
  void SetDefaultButton(ui::BoxButton& button);
  void SetCancelButton(ui::BoxButton& button);

  // Sizes the window to the title and message and places it by the code.
  void LayoutBox(const std::string& title, const std::string& message, int16_t help_context,
                 uint8_t position_code);

  // Shows the window until one of its buttons closes it.
  void ShowModal();

  const ui::BoxWindow& window() const { return window_; }

 private:
  enum { kYes, kNo, kCancel, kHelp };

  void Acceptit();
  void NoClick();
  void CancelIt();
  void Dohelp();
  bool Click(int button);
  void PlaceWindow(uint8_t position_code);
  void PlaceButtons();

  ui::BoxWindow window_;
  ui::BoxMetrics metrics_;
};

}  // namespace dialogs
