// The progress window's entry points: open, step, close.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "dialogs/Progress.h"
#include "dialogs/progress_form.h"
#include "support/settings_file.h"
#include "ui/application.h"
#include "ui/help.h"
#include "ui/message_wait.h"

namespace dialogs {

bool ProgressCancelled = false;

namespace {

std::unique_ptr<TProgressForm>& Window() {
  static std::unique_ptr<TProgressForm> window;
  return window;
}

// done out of total in whole percent, halves to the even neighbour.
int Percentage(int32_t done, int32_t total) {
  double share = double(std::min(done, total)) * 100.0 / double(total);
  return int(std::nearbyint(share));
}

}  // namespace

TProgressForm* ProgressWindow() { return Window().get(); }

void ProgressCancel() { ProgressCancelled = true; }

void OpenProgress(const std::string& message, const std::string& caption, bool show_cancel) {
  auto& window = Window();
  if (!window) window = std::make_unique<TProgressForm>();
  TProgressForm& form = *window;
  form.SetFont({"MS Sans Serif", ui::PointsToPixels(support::GetViewFontSize())});
  form.CancelBut.SetVisible(show_cancel);
  // A reused window may have reached 100% before: its button works again.
  form.CancelBut.SetEnabled(true);
  form.SetCaption(caption);
  ProgressCancelled = false;
  form.Label1.SetText(message);
  form.PerLabel.SetText("0%");
  form.ProgressBar1.SetRange(0, 100);
  form.ProgressBar1.SetPosition(0);
  form.ProgressBar1.SetStep(1);
  form.ProgressBar1.SetSmooth(true);
  form.ProgressBar1.SetEnabled(true);
  form.CenterOnScreen();
  form.Show();
  ui::ProcessMessages();
}

bool StepProgress(int32_t done, int32_t total) {
  bool cancelled = ProgressCancelled;
  TProgressForm* form = Window().get();
  if (!form || total < 1 || done < 0) return cancelled;
  int percent = Percentage(done, total);
  form->ProgressBar1.SetPosition(percent);
  form->PerLabel.SetText(std::to_string(percent) + "%");
  if (percent > 99) form->CancelBut.SetEnabled(false);
  if (form->CancelBut.enabled()) ui::ProcessMessages();
  return cancelled;
}

void CloseProgress(bool wait_for_ok) {
  auto& window = Window();
  if (window && wait_for_ok) {
    TProgressForm& form = *window;
    ProgressCancelled = false;
    form.CancelBut.SetCaption("&OK");
    form.CancelBut.SetVisible(true);
    form.CancelBut.SetEnabled(true);
    form.CancelBut.SetFocus();
    ui::ProcessMessages();
    while (!ProgressCancelled && !ui::Terminated()) {
      ui::WaitForMessage();
      ui::ProcessMessages();
    }
  }
  window.reset();
}

}  // namespace dialogs
