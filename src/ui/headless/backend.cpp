// Headless peers: no windows; focus is kept per form, texts and the windows
// of forms are recorded, and a form is activated as soon as it is shown.
#include "ui/backend.h"

#include "ui/form.h"
#include "ui/headless/state.h"

namespace ui::backend {

using headless::State;

void Create(Control& control) {
  if (control.kind() != ControlKind::kForm) return;
  const auto& form = static_cast<const Form&>(control);
  WindowStyle style = StyleOf(form.style());
  const Form* owner = style.owned ? headless::ActiveForm() : nullptr;
  State().windows.push_back({form.name(), style, owner ? owner->name() : std::string()});
}

void Destroy(Control& control) {
  auto& focus = State().focus;
  if (control.kind() == ControlKind::kForm) {
    focus.erase(&control);
    headless::Deactivate(control);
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
    case Change::kVisible:
      if (control.kind() == ControlKind::kForm && !control.visible()) headless::Deactivate(control);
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

void ShowForm(Form& form) {
  headless::Activate(form);
  form.Activated();
}

void RunModal(Form& form) {
  headless::Activate(form);
  form.Activated();
  if (State().modal_action) State().modal_action(form);
}

}  // namespace ui::backend
