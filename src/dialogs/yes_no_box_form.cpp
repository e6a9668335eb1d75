// TYesNoBoxForm: controls, layout and event handlers.
#include "dialogs/yes_no_box_form.h"

#include <algorithm>

#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"
#include "ui/application.h"
#include "ui/help.h"

namespace dialogs {
namespace {

constexpr int kDesignedButtonTop = 51;
// A one-line message stands lower, in the middle of the space above the
// buttons.
constexpr int kSingleLineLabelTop = 15;
constexpr int kBaseWidth = 277;
constexpr int kBaseClientHeight = 110;

void Design(ui::Button& button, const char* caption, int left, int width) {
  button.SetCaption(caption);
  button.SetBounds({left, kDesignedButtonTop, width, 26});
}

}  // namespace

TYesNoBoxForm::TYesNoBoxForm(int font_points) : Form("YesNoBoxForm", ui::FormStyle::kDialog) {
  SetFont({"MS Sans Serif", ui::PointsToPixels(font_points)});
  SetClientSize(308, 95);
  Label1.SetAutoSize(false);
  Label1.SetBounds({6, 0, 0, 0});
  Design(YesBut, "&Yes", 6, 60);
  Design(NoBut, "&No", 77, 60);
  Design(CanButton, "&Cancel", 147, 70);
  Design(HelpBut, "&Help", 220, 60);
  YesBut.SetDefault(true);
  CanButton.SetCancel(true);
  YesBut.on_click = [this] { Acceptit(); };
  NoBut.on_click = [this] { NoClick(); };
  CanButton.on_click = [this] { CancelIt(); };
  HelpBut.on_click = [this] { Dohelp(); };
  on_key = [this](ui::Key key) { return KeyPressed(key); };
  // Without title-bar buttons only the system can ask to close (Alt+F4):
  // that is the Escape key's answer.
  on_close = [this] { KeyDown(ui::Key::kEscape); };
}

void TYesNoBoxForm::LayoutBox(const std::string& title, const std::string& message, int16_t help_context,
                              uint8_t position_code) {
  help_context_ = help_context;
  HelpBut.SetVisible(help_context > 0);

  LineMetrics measured;
  auto measure = [this](const std::string& line) { return ui::MeasureText(font(), line); };
  MeasureLines(title, measure, measured);
  int lines = MeasureLines(message, measure, measured);

  int width = kBaseWidth;
  if (help_context > 0) width += HelpBut.width() + 14;
  int client_height = kBaseClientHeight;
  int label_top = kSingleLineLabelTop;
  if (lines >= 2) {
    label_top = 0;
    client_height = (lines - 2) * measured.line_height + kBaseClientHeight;
  }
  if (width - 30 < measured.widest) width = measured.widest + 30;
  PlaceWindow(width, client_height, position_code);

  int button_top = lines >= 2 ? height() - 60 : kDesignedButtonTop;
  for (ui::Button* b : {&YesBut, &NoBut, &CanButton, &HelpBut}) b->SetTop(button_top);
  Label1.SetBounds({Label1.bounds().left, label_top, width - 20, lines * measured.line_height});
  SetCaption(title);
  Label1.SetText(message);
  PlaceButtons();
}

void TYesNoBoxForm::PlaceWindow(int width, int client_height, uint8_t position_code) {
  SetWidth(width);
  SetClientSize(ClientSize().width, client_height);
  int left, top;
  if (position_code >= 1) {
    left = GridLeft(width, position_code);
    top = GridTop(height(), position_code);
  } else {
    ui::Size screen = ui::ScreenSize();
    top = std::max(screen.height / 2 - height() / 2, 0);
    left = std::max(screen.width / 2 - width / 2, 0);
  }
  SetBounds({left, top, width, height()});
}

void TYesNoBoxForm::PlaceButtons() {
  int w = width();
  YesBut.SetLeft(8);
  if (HelpBut.visible()) {
    HelpBut.SetLeft(w - HelpBut.width() - 14);
    NoBut.SetLeft((w - NoBut.width()) / 3);
    CanButton.SetLeft(((w - CanButton.width()) / 3) * 2);
  } else {
    CanButton.SetLeft(w - CanButton.width() - 14);
    NoBut.SetLeft((w - NoBut.width()) / 2);
  }
}

void TYesNoBoxForm::Acceptit() {
  BoxAnsweredYes = true;
  Close(ui::kResultYes);
}

void TYesNoBoxForm::NoClick() {
  BoxAnsweredYes = false;
  Close(ui::kResultNo);
}

void TYesNoBoxForm::CancelIt() {
  BoxAnsweredYes = false;
  BoxCancelled = true;
  Close(ui::kResultCancel);
}

void TYesNoBoxForm::Dohelp() {
  if (help_context_ > 0) ui::PressHelpKey(*this);
}

bool TYesNoBoxForm::KeyPressed(ui::Key key) {
  if (key != ui::Key::kF1) return false;
  if (help_context_ > 0) ui::OpenHelp(*this, help_file_, help_context_);
  return true;
}

}  // namespace dialogs
