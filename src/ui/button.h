// A push button. A '&' in the caption marks its accelerator letter. One
// button of a form may be the default (Enter) and one the cancel (Escape)
// button; a button with a modal result closes its modal form when clicked.
// The default frame is drawn around the button that Enter presses: the
// focused push button, else the default button (form.h).
#pragma once
#include <functional>

#include "ui/control.h"

namespace ui {

class Button : public Control {
 public:
  Button(Control* parent, std::string name);

  void SetCaption(const std::string& caption) { SetText(caption); }
  const std::string& caption() const { return text(); }

  bool is_default() const { return default_; }
  void SetDefault(bool is_default);
  bool shows_default_frame() const { return framed_; }
  // Set by the form as the focus moves.
  void ShowDefaultFrame(bool on);
  bool is_cancel() const { return cancel_; }
  void SetCancel(bool is_cancel);
  int modal_result() const { return modal_result_; }
  void SetModalResult(int result) { modal_result_ = result; }

  // The letter after the '&' of the caption, upper case; 0 when none.
  char accelerator() const;

  std::function<void()> on_click;
  // A user's click: nothing happens unless the button is usable.
  void Click();

  bool CanFocus() const override { return true; }

 private:
  bool default_ = false;
  bool framed_ = false;
  bool cancel_ = false;
  int modal_result_ = 0;
};

}  // namespace ui
