// The four message boxes of unit YesNoBoxU and their answer flags.
#include "dialogs/YesNoBoxU.h"
#include "dialogs/yes_no_box_form.h"
#include "platform/process.h"
#include "support/settings_file.h"

namespace dialogs {

bool BoxAnsweredYes = false;
bool BoxCancelled = false;

void InfoBeep() { platform::MessageBeep(platform::BeepKind::kInformation); }

void OkBox(const std::string& message, uint8_t position_code, int16_t help_context) {
  TYesNoBoxForm box(support::GetViewFontSize());
  box.YesBut.Hide();
  box.CanButton.Hide();
  box.SetTabOrder({&box.NoBut, &box.YesBut, &box.CanButton, &box.HelpBut});
  box.NoBut.SetDefault(true);
  box.NoBut.SetCancel(true);
  box.NoBut.SetCaption("&OK");
  box.LayoutBox("Press ENTER or Click OK", message, help_context, position_code);
  box.ShowModal();
}

void BeepOkBox(const std::string& message, uint8_t position_code, int16_t help_context) {
  InfoBeep();
  OkBox(message, position_code, help_context);
}

bool OkCancelBox(const std::string& message, uint8_t position_code) {
  TYesNoBoxForm box(support::GetViewFontSize());
  BoxCancelled = false;
  box.NoBut.Hide();
  box.SetTabOrder({&box.YesBut, &box.NoBut, &box.CanButton, &box.HelpBut});
  box.YesBut.SetDefault(true);
  box.YesBut.SetCaption("&OK");
  box.LayoutBox("Press ENTER (OK) or ESC (Cancel)", message, 0, position_code);
  box.ShowModal();
  return BoxCancelled;
}

bool YesNoBox(bool& cancelled, bool yes_is_default, const std::string& message, int16_t help_context,
              uint8_t position_code, const AnswerRecorder& recorder) {
  {
    TYesNoBoxForm box(support::GetViewFontSize());
    BoxCancelled = false;
    // A box closed any way but Yes must never answer Yes from an earlier box.
    BoxAnsweredYes = false;
    ui::Button& first = yes_is_default ? box.YesBut : box.NoBut;
    ui::Button& second = yes_is_default ? box.NoBut : box.YesBut;
    box.SetTabOrder({&first, &second, &box.CanButton, &box.HelpBut});
    first.SetDefault(true);
    box.LayoutBox(yes_is_default ? "Press ENTER for Yes" : "Press ENTER for No", message, help_context,
                  position_code);
    box.ShowModal();
  }
  cancelled = BoxCancelled;
  // The window is gone before the answer is recorded.
  if (recorder && !cancelled) recorder(message + (BoxAnsweredYes ? " Yes" : " No"));
  return BoxAnsweredYes;
}

}  // namespace dialogs
