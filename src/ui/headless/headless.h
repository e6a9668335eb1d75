// Test controls of the headless UI backend: what the pump does, how boxes are
// answered, and the record of every box shown.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/application.h"

namespace ui::headless {

struct ShownBox {
  std::string text;
  ErrorBoxButtons buttons;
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

}  // namespace ui::headless
