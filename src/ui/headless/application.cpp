// Headless application: deterministic pump, recorded boxes and texts, fixed
// screen and text metrics.
#include <algorithm>
#include <deque>
#include <utility>

#include "ui/form.h"
#include "ui/headless/headless.h"
#include "ui/headless/state.h"

namespace ui {

namespace headless {

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

void Reset() { State() = HeadlessState(); }
void OnPump(std::function<void()> action) { State().pump_action = std::move(action); }
int PumpCount() { return State().pumps; }
void QueueBoxAnswer(BoxAnswer answer) { State().answers.push_back(answer); }
const std::vector<ShownBox>& ShownBoxes() { return State().shown; }
const std::vector<ShownText>& ShownTexts() { return State().texts; }
void OnModal(std::function<void(Form&)> action) { State().modal_action = std::move(action); }
const std::vector<MadeWindow>& MadeWindows() { return State().windows; }

void Deactivate(const Control& form) { std::erase(State().shown_forms, &form); }

void Activate(const Form& form) {
  Deactivate(form);
  State().shown_forms.push_back(&form);
}

const Form* ActiveForm() {
  const auto& shown = State().shown_forms;
  return shown.empty() ? nullptr : static_cast<const Form*>(shown.back());
}

}  // namespace headless

using headless::State;

// Nothing waits outside a headless program: the loop handles what is
// pending once and returns.
void Run() { ProcessMessages(); }

void ProcessMessages() {
  headless::HeadlessState& s = State();
  ++s.pumps;
  if (s.pump_action) s.pump_action();
}

void Terminate() { State().terminated = true; }
bool Terminated() { return State().terminated; }

Size ScreenSize() { return headless::kScreen; }

Size MeasureText(const Font& font, const std::string& text) {
  int lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (c == '\r') ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  return {longest * (font.height / 2 + 1), lines * (font.height + 4)};
}

BoxAnswer ShowErrorBox(const std::string& text, ErrorBoxButtons buttons) {
  headless::HeadlessState& s = State();
  s.shown.push_back({text, buttons});
  if (s.answers.empty()) return buttons == ErrorBoxButtons::kOk ? BoxAnswer::kOk : BoxAnswer::kClosed;
  BoxAnswer answer = s.answers.front();
  s.answers.pop_front();
  return answer;
}

}  // namespace ui
