// The control tree and the portable control state.
#include "ui/control.h"

#include <algorithm>
#include <cassert>

#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

Control::Control(ControlKind kind, Control* parent, std::string name)
    : kind_(kind), parent_(parent), name_(std::move(name)) {
  assert((kind == ControlKind::kForm) == (parent == nullptr));
  if (parent_) parent_->children_.push_back(this);
  // Controls are visible from the start; a form only once it is shown.
  visible_ = kind != ControlKind::kForm;
}

Control::~Control() {
  backend::Destroy(*this);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void Control::MakePeers() {
  backend::Create(*this);
  for (Control* child : children_) child->MakePeers();
}

Form* Control::form() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  return static_cast<Form*>(c);
}

const Form* Control::form() const { return const_cast<Control*>(this)->form(); }

void Control::SetBounds(const Rect& bounds) {
  Size before = ClientSize();
  bounds_ = bounds;
  backend::Update(*this, Change::kBounds);
  Size after = ClientSize();
  ApplyAnchors(after.width - before.width, after.height - before.height);
}

void Control::SetLeft(int left) { SetBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
void Control::SetTop(int top) { SetBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
void Control::SetWidth(int width) { SetBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
void Control::SetHeight(int height) { SetBounds({bounds_.left, bounds_.top, bounds_.width, height}); }

void Control::ApplyAnchors(int dw, int dh) {
  if (dw == 0 && dh == 0) return;
  for (Control* child : children_) {
    Rect r = child->bounds_;
    int a = child->anchors_;
    if (a & kAnchorRight) {
      if (a & kAnchorLeft) r.width += dw; else r.left += dw;
    }
    if (a & kAnchorBottom) {
      if (a & kAnchorTop) r.height += dh; else r.top += dh;
    }
    child->SetBounds(r);
  }
}

void Control::SetText(const std::string& text) {
  text_ = text;
  backend::Update(*this, Change::kText);
  TextChanged();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  backend::Update(*this, Change::kVisible);
}

void Control::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  backend::Update(*this, Change::kEnabled);
}

bool Control::Usable() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::SetFocus() {
  if (!CanFocus() || !Usable()) return;
  backend::Update(*this, Change::kFocus);
  form()->FocusChanged();
}

bool Control::Focused() const { return backend::Focused(*form()) == this; }

}  // namespace ui
