// Scripted answers to the headless UI's modal forms.
#include "common/box_script.h"

#include "ui/button.h"
#include "ui/headless/headless.h"

namespace testing_support {
namespace {

SeenForm Record(ui::Form& form) {
  SeenForm seen;
  seen.caption = form.caption();
  seen.bounds = form.bounds();
  seen.client = form.ClientSize();
  seen.font_height = form.font().height;
  for (ui::Control* c : form.children()) {
    if (c->name() == "Label1") {
      seen.message = c->text();
      seen.label = c->bounds();
    }
    if (c->kind() == ui::ControlKind::kButton && c->visible()) {
      auto* b = static_cast<ui::Button*>(c);
      seen.buttons.push_back({b->name(), b->caption(), b->bounds(), b->is_default(), b->is_cancel()});
    }
  }
  for (ui::Control* c : form.TabOrder())
    if (c->Usable()) seen.tab_order.push_back(c->name());
  return seen;
}

}  // namespace

const SeenButton* SeenForm::Button(const std::string& name) const {
  for (const SeenButton& b : buttons)
    if (b.name == name) return &b;
  return nullptr;
}

BoxScript::BoxScript() {
  ui::headless::OnModal([this](ui::Form& form) { Answer(form); });
}

BoxScript::~BoxScript() { ui::headless::OnModal({}); }

void BoxScript::Press(ui::Key key) { actions_.push_back({false, key, ""}); }

void BoxScript::Click(const std::string& button) { actions_.push_back({true, ui::Key::kEnter, button}); }

void BoxScript::Answer(ui::Form& form) {
  seen_.push_back(Record(form));
  while (form.modal_result() == ui::kResultNone && !actions_.empty()) {
    Action action = actions_.front();
    actions_.pop_front();
    Apply(form, action);
  }
  if (form.modal_result() == ui::kResultNone) form.KeyDown(ui::Key::kEnter);
}

void BoxScript::Apply(ui::Form& form, const Action& action) {
  if (!action.is_click) {
    form.KeyDown(action.key);
    return;
  }
  for (ui::Control* c : form.children())
    if (c->name() == action.button && c->kind() == ui::ControlKind::kButton) static_cast<ui::Button*>(c)->Click();
}

}  // namespace testing_support
