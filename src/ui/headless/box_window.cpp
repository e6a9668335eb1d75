// Headless message-box window: records each box and answers it with the
// queued presses, deterministically.
#include "ui/headless/box_window.h"

#include <deque>

namespace ui {
namespace {

struct BoxState {
  std::deque<headless::BoxPress> presses;
  std::vector<BoxWindow> shown;
  std::vector<headless::HelpRequest> help;
  const BoxWindow* showing = nullptr;
};

BoxState& State() {
  static BoxState state;
  return state;
}

headless::BoxPress NextPress() {
  BoxState& s = State();
  if (s.presses.empty()) return {};
  headless::BoxPress press = s.presses.front();
  s.presses.pop_front();
  return press;
}

// The visible button a press reaches, or -1 when it reaches none.
int Target(const BoxWindow& box, const headless::BoxPress& press) {
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const BoxButton& b = box.buttons[i];
    if (!b.visible) continue;
    bool hit = press.key == headless::BoxKey::kEnter    ? b.is_default
               : press.key == headless::BoxKey::kEscape ? b.is_cancel
                                                        : b.name == press.button;
    if (hit) return int(i);
  }
  return -1;
}

}  // namespace

void ShowBoxWindow(const BoxWindow& box, const BoxClick& on_click) {
  BoxState& s = State();
  s.shown.push_back(box);
  s.showing = &box;
  // Once the queued presses run out, Enter answers; a box whose default
  // button does not close it is given up rather than waited on forever.
  for (;;) {
    bool last = s.presses.empty();
    int target = Target(box, NextPress());
    if ((target >= 0 && on_click(target)) || last) break;
  }
  s.showing = nullptr;
}

void PressHelpKey() {
  BoxState& s = State();
  if (s.showing && s.showing->help_context > 0)
    s.help.push_back({s.showing->help_file, s.showing->help_context});
}

BoxMetrics CurrentBoxMetrics(const std::string&, int font_size) {
  BoxMetrics m;
  m.screen_width = 1024;
  m.screen_height = 768;
  m.frame_width = 6;
  m.frame_height = 30;
  m.measure = [font_size](const std::string& line) {
    return TextExtent{int(line.size()) * font_size * 2 / 3, font_size * 4 / 3};
  };
  return m;
}

namespace headless {
void QueueBoxPress(BoxPress press) { State().presses.push_back(std::move(press)); }
const std::vector<BoxWindow>& ShownBoxWindows() { return State().shown; }
const std::vector<HelpRequest>& HelpRequests() { return State().help; }
void ResetBoxWindows() { State() = BoxState(); }
}  // namespace headless

}  // namespace ui
