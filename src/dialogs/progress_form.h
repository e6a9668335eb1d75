// TProgressForm: the progress window. Created by OpenProgress, destroyed by
// CloseProgress.
//
// Designed: client area 456 by 94, dialog border and a minimise button (the
// system menu beside it has Close greyed), centred on the screen, font
// "MS Sans Serif".
//
//   control       left  top  size     caption    role
//   Label1          13    0            message    the operation's message
//   ProgressBar1    13   24  387x26               0-100, smooth; stretches
//   PerLabel       405   25            "0%"       the percentage
//   CancelBut      168   66  113x23   "&Cancel"  cancel (Escape); ProgressCancel
#pragma once
#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/progress_bar.h"

namespace dialogs {

class TProgressForm : public ui::Form {
 public:
  TProgressForm();

  ui::Label Label1{this, "Label1"};
  ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
  ui::Label PerLabel{this, "PerLabel"};
  ui::Button CancelBut{this, "CancelBut"};
};

// The open progress window, or null.
TProgressForm* ProgressWindow();

}  // namespace dialogs
