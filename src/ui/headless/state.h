// State of the headless backend, shared by its files.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "ui/headless/headless.h"

namespace ui::headless {

struct HeadlessState {
  std::function<void()> pump_action;
  int pumps = 0;
  bool terminated = false;
  std::deque<BoxAnswer> answers;
  std::vector<ShownBox> shown;
  std::vector<ShownText> texts;
  std::function<void(Form&)> modal_action;
  std::map<const Control*, Control*> focus;  // by form
  std::vector<MadeWindow> windows;
  // The forms shown and not closed since, the active one last. Held as
  // controls: a form leaves the list from the destructor of its base.
  std::vector<const Control*> shown_forms;
};

// Adds the form as the active one; takes it out of the shown forms.
void Activate(const Form& form);
void Deactivate(const Control& form);
// The active form, or null.
const Form* ActiveForm();

HeadlessState& State();

}  // namespace ui::headless
