// Headless peers: no windows; focus is kept per form, texts are recorded and
// a form is activated as soon as it is shown.
#include "ui/backend.h"

#include "ui/form.h"
#include "ui/headless/state.h"

namespace ui::backend {

using headless::State;

void Create(Control&) {}

void Destroy(Control& control) {
  auto& focus = State().focus;
  if (control.kind() == ControlKind::kForm) {
    focus.erase(&control);
    return;
  }
  for (auto& [form, focused] : focus)
    if (focused == &control) focused = nullptr;
}

void Update(Control& control, Change change) {
  switch (change) {
    case Change::kText:
      if (control.kind() == ControlKind::kLabel || control.kind() == ControlKind::kForm)
        State().texts.push_back({control.name(), control.text()});
      break;
    case Change::kFocus:
      State().focus[control.form()] = &control;
      break;
    default:
      break;
  }
}

Control* Focused(const Form& form) {
  auto it = State().focus.find(&form);
  if (it == State().focus.end() || !it->second || !it->second->Usable()) return nullptr;
  return it->second;
}

Size FrameSize(const Form&) { return headless::kFrame; }

void ShowForm(Form& form) { form.Activated(); }

void RunModal(Form& form) {
  form.Activated();
  if (State().modal_action) State().modal_action(form);
}

}  // namespace ui::backend
