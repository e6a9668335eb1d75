// Test controls of the headless message-box window: the record of every box
// shown, the presses that answer them and the help requests they made.
//
// Fixed metrics: a 1024 by 768 screen, a frame of 6 by 30 pixels, and text
// 2/3 of the font size wide per character and 4/3 of it high (12 points:
// 8 by 16 pixels).
#pragma once
#include <string>
#include <vector>

#include "ui/box_window.h"

namespace ui::headless {

enum class BoxKey { kEnter, kEscape, kClick };

struct BoxPress {
  BoxKey key = BoxKey::kEnter;
  std::string button;  // the control name, for kClick
};

struct HelpRequest {
  std::string help_file;
  int context = 0;
};

// Presses for the next boxes, in order; a box with none left gets Enter.
void QueueBoxPress(BoxPress press);
// Every box shown since the last reset, as it was laid out.
const std::vector<BoxWindow>& ShownBoxWindows();
// F1 presses that reached a box with a positive help context.
const std::vector<HelpRequest>& HelpRequests();
// Back to a clean state: no presses, no record.
void ResetBoxWindows();

}  // namespace ui::headless
