// Forms: showing, closing, keys, tab order and the button roles.
#include "ui/form.h"

#include <algorithm>
#include <cctype>

#include "ui/application.h"
#include "ui/backend.h"
#include "ui/button.h"
#include "ui/check_list_box.h"

namespace ui {
namespace {

template <typename Visit>
void ForEachDescendant(Control& root, Visit visit) {
  for (Control* child : root.children()) {
    visit(*child);
    ForEachDescendant(*child, visit);
  }
}

template <typename Pred>
Button* FindButton(const Form& form, Pred pred) {
  Button* found = nullptr;
  ForEachDescendant(const_cast<Form&>(form), [&](Control& c) {
    if (!found && c.kind() == ControlKind::kButton && pred(static_cast<Button&>(c))) found = static_cast<Button*>(&c);
  });
  return found;
}

}  // namespace

Form::Form(std::string name, FormStyle style)
    : Control(ControlKind::kForm, nullptr, std::move(name)), style_(style) {}

Form::~Form() = default;

void Form::SetFont(const Font& font) {
  font_ = font;
  backend::Update(*this, Change::kFont);
}

Size Form::ClientSize() const {
  Size frame = backend::FrameSize(*this);
  return {bounds().width - frame.width, bounds().height - frame.height};
}

void Form::SetClientSize(int width, int height) {
  Size frame = backend::FrameSize(*this);
  SetBounds({bounds().left, bounds().top, width + frame.width, height + frame.height});
}

void Form::CenterOnScreen() {
  Size screen = ScreenSize();
  SetBounds({(screen.width - width()) / 2, (screen.height - height()) / 2, width(), height()});
}

void Form::MakeWindows() {
  if (windows_made_) return;
  windows_made_ = true;
  MakePeers();
}

void Form::Show() {
  modal_ = false;
  MakeWindows();
  SetVisible(true);
  backend::ShowForm(*this);
  if (!FocusedControl()) FocusFirst();
}

int Form::ShowModal() {
  modal_ = true;
  modal_result_ = kResultNone;
  MakeWindows();
  SetVisible(true);
  FocusFirst();
  backend::RunModal(*this);
  if (modal_result_ == kResultNone) modal_result_ = kResultCancel;  // ended by the end request
  modal_ = false;
  SetVisible(false);
  return modal_result_;
}

void Form::Close(int result) {
  if (modal_) {
    modal_result_ = result == kResultNone ? kResultCancel : result;
  } else {
    SetVisible(false);
  }
}

void Form::CloseRequested() {
  if (on_close) on_close();
  else if (modal_) Close(kResultCancel);
  else Terminate();
}

void Form::Activated() {
  if (activated_) return;
  activated_ = true;
  if (on_first_activate) on_first_activate();
}

std::vector<Control*> Form::TabOrder() const {
  if (!tab_order_.empty()) return tab_order_;
  std::vector<Control*> order;
  ForEachDescendant(const_cast<Form&>(*this), [&](Control& c) {
    if (c.CanFocus()) order.push_back(&c);
  });
  return order;
}

Control* Form::FocusedControl() const { return backend::Focused(*this); }

Button* Form::default_button() const {
  return FindButton(*this, [](Button& b) { return b.is_default(); });
}

Button* Form::cancel_button() const {
  return FindButton(*this, [](Button& b) { return b.is_cancel(); });
}

void Form::FocusFirst() {
  for (Control* c : TabOrder()) {
    if (c->Usable()) {
      c->SetFocus();
      return;
    }
  }
}

void Form::FocusNext(bool backwards, bool buttons_only) {
  std::vector<Control*> order = TabOrder();
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), FocusedControl());
  size_t n = order.size();
  size_t start = at == order.end() ? (backwards ? 0 : n - 1) : size_t(at - order.begin());
  for (size_t step = 1; step <= n; ++step) {
    Control* next = order[backwards ? (start + n - step) % n : (start + step) % n];
    if (next->Usable() && (!buttons_only || next->kind() == ControlKind::kButton)) {
      next->SetFocus();
      return;
    }
  }
}

void Form::FocusChanged() {
  Control* focused = FocusedControl();
  Button* framed = focused && focused->kind() == ControlKind::kButton ? static_cast<Button*>(focused)
                                                                      : default_button();
  ForEachDescendant(*this, [&](Control& c) {
    if (c.kind() == ControlKind::kButton) static_cast<Button&>(c).ShowDefaultFrame(&c == framed);
  });
}

bool Form::KeyDown(Key key) {
  if (on_key && on_key(key)) return true;
  Control* focused = FocusedControl();
  switch (key) {
    case Key::kEnter: {
      // The button that shows the default frame: the focused one, or the
      // default button.
      Button* target = focused && focused->kind() == ControlKind::kButton ? static_cast<Button*>(focused)
                                                                          : default_button();
      if (!target || !target->Usable()) return false;
      target->Click();
      return true;
    }
    case Key::kEscape: {
      Button* target = cancel_button();
      if (!target || !target->Usable()) return false;
      target->Click();
      return true;
    }
    case Key::kTab:
    case Key::kBackTab:
      FocusNext(key == Key::kBackTab, false);
      return true;
    case Key::kSpace:
      if (focused && focused->kind() == ControlKind::kButton) {
        static_cast<Button*>(focused)->Click();
        return true;
      }
      if (focused && focused->kind() == ControlKind::kCheckListBox) {
        auto* list = static_cast<CheckListBox*>(focused);
        list->ClickItem(list->item_index() < 0 ? 0 : list->item_index(), true);
        return true;
      }
      return false;
    case Key::kUp:
    case Key::kDown:
      if (focused && focused->kind() == ControlKind::kCheckListBox) {
        auto* list = static_cast<CheckListBox*>(focused);
        int index = list->item_index() + (key == Key::kUp ? -1 : 1);
        if (index >= 0 && index < list->count()) list->ClickItem(index, false);
        return true;
      }
      [[fallthrough]];
    case Key::kLeft:
    case Key::kRight:
      if (!focused || focused->kind() != ControlKind::kButton) return false;
      FocusNext(key == Key::kUp || key == Key::kLeft, true);
      return true;
    case Key::kF1:
      return false;
  }
  return false;
}

bool Form::Accelerator(char letter) {
  char wanted = char(std::toupper(static_cast<unsigned char>(letter)));
  Button* target = FindButton(*this, [&](Button& b) { return b.Usable() && b.accelerator() == wanted; });
  if (!target) return false;
  target->Click();
  return true;
}

}  // namespace ui
