// A form: a top-level window with a caption, a font its controls share, a
// default (Enter) and a cancel (Escape) button, a tab order, key events and
// a first-activation event. Shown modelessly (Show) or modally (ShowModal,
// which returns the result it was closed with).
//
// Its style (window_style.h; the main window's unless given) is fixed when it
// is made; its window and those of its controls are made when it is first
// shown.
//
// Push buttons follow the Windows dialog convention: the push button that
// has the focus shows the default frame and takes Enter; while the focus is
// on any other control the default button shows the frame and takes Enter.
// Tab moves the focus through the tab order; the arrow keys move it among
// the push buttons of the tab order, round from the last to the first.
#pragma once
#include <functional>
#include <vector>

#include "ui/control.h"
#include "ui/keys.h"
#include "ui/window_style.h"

namespace ui {

class Button;

// Results a modal form is closed with.
enum ModalResult : int { kResultNone = 0, kResultOk = 1, kResultCancel = 2, kResultYes = 6, kResultNo = 7 };

class Form : public Control {
 public:
  explicit Form(std::string name, FormStyle style = FormStyle::kMainWindow);
  ~Form() override;

  FormStyle style() const { return style_; }

  void SetCaption(const std::string& caption) { SetText(caption); }
  const std::string& caption() const { return text(); }

  const Font& font() const { return font_; }
  void SetFont(const Font& font);

  // The client area (outer size less the frame).
  Size ClientSize() const override;
  void SetClientSize(int width, int height);
  void CenterOnScreen();

  // Runs once, when the form is first activated after it is shown.
  std::function<void()> on_first_activate;
  // Sees every key first; true when it handled the key.
  std::function<bool(Key)> on_key;
  // The user asked to close the window (its close box, Alt+F4). Without a
  // handler a modal form closes with kResultCancel and a modeless form ends
  // the program.
  std::function<void()> on_close;

  void Show();
  int ShowModal();
  // Ends a modal showing with the result, or hides a modeless form.
  void Close(int result);
  bool modal() const { return modal_; }
  int modal_result() const { return modal_result_; }

  // Focus order of Tab; by default every focusable control in creation order.
  void SetTabOrder(std::vector<Control*> order) { tab_order_ = std::move(order); }
  std::vector<Control*> TabOrder() const;
  Control* FocusedControl() const;

  Button* default_button() const;
  Button* cancel_button() const;

  // Input from the backend (or a test): a key, an accelerator letter, the
  // activation, the close request. KeyDown is true when the key was used.
  bool KeyDown(Key key);
  bool Accelerator(char letter);
  void Activated();
  void CloseRequested();
  // Gives the focus to the first usable control of the tab order.
  void FocusFirst();
  // The focus moved (by the program, or by the user in the backend): the
  // default frame goes to the push button that has the focus, or back to
  // the default button.
  void FocusChanged();

 private:
  // The form's window and its controls' windows, made at the first showing.
  void MakeWindows();
  // The next usable control of the tab order (of its push buttons only,
  // with buttons_only) after the focused one.
  void FocusNext(bool backwards, bool buttons_only);

  const FormStyle style_;
  bool windows_made_ = false;
  Font font_;
  bool activated_ = false;
  bool modal_ = false;
  int modal_result_ = kResultNone;
  std::vector<Control*> tab_order_;
};

}  // namespace ui
