// The base of every form and control of the UI layer.
//
// A control's state (bounds, text, visibility, enablement, anchors) lives
// here, in portable code; the backend keeps a native peer in step through
// backend::Update. Controls form a tree: a parent owns no child's memory (the
// children are members of the form class), it only lists them. A child must
// go before its parent, which member order in a form class gives for free.
//
// The native peers are made in a step of their own, when the form is first
// shown (MakePeers), never from a constructor: a base-class constructor that
// made them would hand the backend an object whose own members are not yet
// initialised. Until then the portable state is all there is, and the
// backend brings each new peer in step with it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/geometry.h"

namespace ui {

class Form;

enum class ControlKind { kForm, kPanel, kLabel, kButton, kCheckListBox, kVirtualList, kProgressBar };

// What changed, for the backend's peer.
enum class Change { kBounds, kText, kVisible, kEnabled, kFocus, kItems, kRole, kFont };

class Control {
 public:
  Control(ControlKind kind, Control* parent, std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }
  // The form holding the control (a form holds itself).
  Form* form();
  const Form* form() const;

  // Position relative to the parent's client area; for a form, on the
  // screen, with the outer size of the window.
  const Rect& bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  // Size of the area the children are placed in.
  virtual Size ClientSize() const { return {bounds_.width, bounds_.height}; }

  int anchors() const { return anchors_; }
  void SetAnchors(int anchors) { anchors_ = anchors; }

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible and enabled, and so is every parent up to the form: a user can
  // reach it.
  bool Usable() const;

  virtual bool CanFocus() const { return false; }
  void SetFocus();
  bool Focused() const;

  // Slot for the backend's peer (a window handle on Win32).
  intptr_t native = 0;

 protected:
  // Makes the native peers of this control and of every control under it,
  // parents first.
  void MakePeers();
  virtual void TextChanged() {}
  // Moves and sizes the children by their anchors after this control's
  // client area grew by (dw, dh).
  void ApplyAnchors(int dw, int dh);

 private:
  ControlKind kind_;
  Control* parent_;
  std::string name_;
  std::vector<Control*> children_;
  Rect bounds_;
  int anchors_ = kAnchorLeft | kAnchorTop;
  std::string text_;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace ui
