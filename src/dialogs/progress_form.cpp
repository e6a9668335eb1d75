// TProgressForm: the designed controls and the button's handler.
#include "dialogs/progress_form.h"

#include "dialogs/Progress.h"

namespace dialogs {

TProgressForm::TProgressForm() : Form("ProgressForm", ui::FormStyle::kMinimizableDialog) {
  SetClientSize(456, 94);
  Label1.SetBounds({13, 0, 0, 0});
  ProgressBar1.SetBounds({13, 24, 387, 26});
  ProgressBar1.SetAnchors(ui::kAnchorLeft | ui::kAnchorTop | ui::kAnchorRight);
  PerLabel.SetBounds({405, 25, 0, 0});
  CancelBut.SetCaption("&Cancel");
  CancelBut.SetBounds({168, 66, 113, 23});
  CancelBut.SetCancel(true);
  CancelBut.on_click = [] { ProgressCancel(); };
  // Close is greyed; a close request that comes all the same (from the
  // taskbar, say) is the button's answer while it can be pressed, and
  // nothing else.
  on_close = [this] { CancelBut.Click(); };
}

}  // namespace dialogs
