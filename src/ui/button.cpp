// Push buttons: roles, accelerator, click.
#include "ui/button.h"

#include <cctype>

#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

Button::Button(Control* parent, std::string name) : Control(ControlKind::kButton, parent, std::move(name)) {}

void Button::SetDefault(bool is_default) {
  if (is_default) {
    Button* previous = form()->default_button();
    if (previous && previous != this) previous->SetDefault(false);
  }
  default_ = is_default;
  form()->FocusChanged();
}

void Button::ShowDefaultFrame(bool on) {
  if (framed_ == on) return;
  framed_ = on;
  backend::Update(*this, Change::kRole);
}

void Button::SetCancel(bool is_cancel) {
  if (is_cancel) {
    Button* previous = form()->cancel_button();
    if (previous && previous != this) previous->SetCancel(false);
  }
  cancel_ = is_cancel;
}

char Button::accelerator() const {
  const std::string& c = caption();
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    if (c[i] != '&') continue;
    if (c[i + 1] != '&') return char(std::toupper(static_cast<unsigned char>(c[i + 1])));
    ++i;  // "&&" is a literal ampersand
  }
  return 0;
}

void Button::Click() {
  if (!Usable()) return;
  if (on_click) on_click();
  if (modal_result_ != kResultNone && form()->modal()) form()->Close(modal_result_);
}

}  // namespace ui
