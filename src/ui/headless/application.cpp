// Headless application: deterministic pump, recorded boxes.
#include <deque>
#include <utility>

#include "ui/headless/headless.h"

namespace ui {
namespace {

struct HeadlessState {
  std::function<void()> pump_action;
  int pumps = 0;
  bool terminated = false;
  std::deque<BoxAnswer> answers;
  std::vector<headless::ShownBox> shown;
};

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

}  // namespace

void ProcessMessages() {
  HeadlessState& s = State();
  ++s.pumps;
  if (s.pump_action) s.pump_action();
}

void Terminate() { State().terminated = true; }
bool Terminated() { return State().terminated; }

BoxAnswer ShowErrorBox(const std::string& text, ErrorBoxButtons buttons) {
  HeadlessState& s = State();
  s.shown.push_back({text, buttons});
  if (s.answers.empty()) return buttons == ErrorBoxButtons::kOk ? BoxAnswer::kOk : BoxAnswer::kClosed;
  BoxAnswer answer = s.answers.front();
  s.answers.pop_front();
  return answer;
}

namespace headless {
void Reset() { State() = HeadlessState(); }
void OnPump(std::function<void()> action) { State().pump_action = std::move(action); }
int PumpCount() { return State().pumps; }
void QueueBoxAnswer(BoxAnswer answer) { State().answers.push_back(answer); }
const std::vector<ShownBox>& ShownBoxes() { return State().shown; }
}  // namespace headless

}  // namespace ui
