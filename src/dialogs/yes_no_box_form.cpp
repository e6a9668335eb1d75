// TYesNoBoxForm: controls, layout and event handlers.
#include "dialogs/yes_no_box_form.h"

#include <algorithm>
#include <cassert>

#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"

namespace dialogs {
namespace {

constexpr int kDesignedButtonTop = 51;
// A one-line message stands lower, level with the middle of the space above
// the buttons.
constexpr int kSingleLineLabelTop = 15;
constexpr int kBaseWidth = 277;
constexpr int kBaseClientHeight = 110;

ui::BoxButton Designed(const char* name, const char* caption, int left, int width) {
  ui::BoxButton b;
  b.name = name;
  b.caption = caption;
  b.left = left;
  b.top = kDesignedButtonTop;
  b.width = width;
  b.height = 26;
  return b;
}

}  // namespace

TYesNoBoxForm::TYesNoBoxForm(int font_size, ui::BoxMetrics metrics) : metrics_(std::move(metrics)) {
  window_.font_name = "MS Sans Serif";
  window_.font_size = font_size;
  window_.width = 308 + metrics_.frame_width;
  window_.client_height = 95;
  window_.height = window_.client_height + metrics_.frame_height;
  window_.help_file = "Tallymate.hlp";
  window_.label_left = 6;
  window_.buttons = {Designed("YesBut", "&Yes", 6, 60), Designed("NoBut", "&No", 77, 60),
                     Designed("CanButton", "&Cancel", 147, 70), Designed("HelpBut", "&Help", 220, 60)};
  for (int i = 0; i < 4; ++i) window_.buttons[i].tab_order = i;
  SetDefaultButton(YesBut());
  SetCancelButton(CanButton());
}

void TYesNoBoxForm::SetDefaultButton(ui::BoxButton& button) {
  for (ui::BoxButton& b : window_.buttons) b.is_default = &b == &button;
}

void TYesNoBoxForm::SetCancelButton(ui::BoxButton& button) {
  for (ui::BoxButton& b : window_.buttons) b.is_cancel = &b == &button;
}

void TYesNoBoxForm::LayoutBox(const std::string& title, const std::string& message, int16_t help_context,
                              uint8_t position_code) {
  window_.help_context = help_context;
  HelpBut().visible = help_context > 0;

  LineMetrics measured;
  MeasureLines(title, metrics_.measure, measured);
  int lines = MeasureLines(message, metrics_.measure, measured);

  window_.width = kBaseWidth;
  if (help_context > 0) window_.width += HelpBut().width + 14;
  window_.client_height = kBaseClientHeight;
  window_.label_top = kSingleLineLabelTop;
  if (lines >= 2) {
    window_.label_top = 0;
    window_.client_height = (lines - 2) * measured.line_height + kBaseClientHeight;
  }
  window_.height = window_.client_height + metrics_.frame_height;
  int button_top = lines >= 2 ? window_.height - 60 : kDesignedButtonTop;
  for (ui::BoxButton& b : window_.buttons) b.top = button_top;
  if (window_.width - 30 < measured.widest) window_.width = measured.widest + 30;

  PlaceWindow(position_code);
  window_.label_width = window_.width - 20;
  window_.title = title;
  window_.message = message;
  PlaceButtons();
}

void TYesNoBoxForm::PlaceWindow(uint8_t position_code) {
  if (position_code >= 1) {
    window_.left = GridLeft(window_.width, position_code, metrics_.screen_width);
    window_.top = GridTop(window_.height, position_code, metrics_.screen_height);
    return;
  }
  window_.top = std::max(metrics_.screen_height / 2 - window_.height / 2, 0);
  window_.left = std::max(metrics_.screen_width / 2 - window_.width / 2, 0);
}

void TYesNoBoxForm::PlaceButtons() {
  int width = window_.width;
  YesBut().left = 8;
  if (HelpBut().visible) {
    HelpBut().left = width - HelpBut().width - 14;
    NoBut().left = (width - NoBut().width) / 3;
    CanButton().left = ((width - CanButton().width) / 3) * 2;
  } else {
    CanButton().left = width - CanButton().width - 14;
    NoBut().left = (width - NoBut().width) / 2;
  }
}

void TYesNoBoxForm::ShowModal() {
  ui::ShowBoxWindow(window_, [this](int button) { return Click(button); });
}

bool TYesNoBoxForm::Click(int button) {
  assert(button >= kYes && button <= kHelp);
  switch (button) {
    case kYes: Acceptit(); return true;
    case kNo: NoClick(); return true;
    case kCancel: CancelIt(); return true;
    default: Dohelp(); return false;
  }
}

void TYesNoBoxForm::Acceptit() { BoxAnsweredYes = true; }

void TYesNoBoxForm::NoClick() { BoxAnsweredYes = false; }

void TYesNoBoxForm::CancelIt() {
  BoxAnsweredYes = false;
  BoxCancelled = true;
}

void TYesNoBoxForm::Dohelp() {
  if (window_.help_context > 0) ui::PressHelpKey();
}

}  // namespace dialogs
