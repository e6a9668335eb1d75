// Test controls of the headless UI backend: what the pump does, how boxes and
// modal forms are answered, and the record of every box, text and form
// window shown.
//
// The headless screen is 1024 x 768; a form's frame adds 8 pixels across and
// 31 down to its client area, whatever its style; a text in a font of height
// h is h / 2 + 1 pixels per character wide and h + 4 pixels per line high.
//
// The active form is the one shown last of those still shown: a form shown
// modally is active until it closes, and then the one before it again.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/window_style.h"

namespace ui {
class Form;
}

namespace ui::headless {

inline constexpr Size kScreen{1024, 768};
inline constexpr Size kFrame{8, 31};

struct ShownBox {
  std::string text;
  ErrorBoxButtons buttons;
};

// A text given to a label or a form caption, with the control's name.
struct ShownText {
  std::string control;
  std::string text;
};

// A form's window as the backend made it: its style, and the name of the
// form that owns it (empty for none).
struct MadeWindow {
  std::string form;
  WindowStyle style;
  std::string owner;
};

// Starts from a clean state: no pump action, no queued answers, no record,
// no end request.
void Reset();

// Runs at every ProcessMessages() (a test presses Cancel there, say).
void OnPump(std::function<void()> action);
int PumpCount();

// Answers for the next boxes, in order. A box with no queued answer is
// answered OK, or closed (neither Yes nor No) when it asks Yes or No.
void QueueBoxAnswer(BoxAnswer answer);
const std::vector<ShownBox>& ShownBoxes();

// Every text shown, in order.
const std::vector<ShownText>& ShownTexts();

// Every form window made, in order.
const std::vector<MadeWindow>& MadeWindows();

// Runs when a form is shown modally, as the user would act on it (clicking
// one of its buttons, say). A modal form the action leaves open closes with
// kResultCancel, as if its window had been closed.
void OnModal(std::function<void(Form&)> action);

}  // namespace ui::headless
