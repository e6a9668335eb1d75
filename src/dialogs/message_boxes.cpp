// The four message boxes of unit YesNoBoxU and their answer flags.
#include "dialogs/YesNoBoxU.h"
#include "dialogs/yes_no_box_form.h"
#include "platform/process.h"

namespace dialogs {

bool BoxAnsweredYes = false;
bool BoxCancelled = false;

namespace {

// The boxes' font size in points.
int BoxFontSize() { return 12; }

TYesNoBoxForm CreateBox() {
  int font_size = BoxFontSize();
  return TYesNoBoxForm(font_size, ui::CurrentBoxMetrics("MS Sans Serif", font_size));
}

}  // namespace

void InfoBeep() { platform::MessageBeep(platform::BeepKind::kInformation); }

void OkBox(const std::string& message, uint8_t position_code, int16_t help_context) {
  TYesNoBoxForm box = CreateBox();
  box.YesBut().visible = false;
  box.CanButton().visible = false;
  box.NoBut().tab_order = 0;
  box.SetDefaultButton(box.NoBut());
  box.SetCancelButton(box.NoBut());
  box.NoBut().caption = "&OK";
  box.LayoutBox("Press ENTER or Click OK", message, help_context, position_code);
  box.ShowModal();
}

void BeepOkBox(const std::string& message, uint8_t position_code, int16_t help_context) {
  InfoBeep();
  OkBox(message, position_code, help_context);
}

bool OkCancelBox(const std::string& message, uint8_t position_code) {
  TYesNoBoxForm box = CreateBox();
  BoxCancelled = false;
  box.NoBut().visible = false;
  box.YesBut().tab_order = 0;
  box.SetDefaultButton(box.YesBut());
  box.YesBut().caption = "&OK";
  box.LayoutBox("Press ENTER (OK) or ESC (Cancel)", message, 0, position_code);
  box.ShowModal();
  return BoxCancelled;
}

bool YesNoBox(bool& cancelled, bool yes_is_default, const std::string& message, int16_t help_context,
              uint8_t position_code, const AnswerRecorder& recorder) {
  TYesNoBoxForm box = CreateBox();
  BoxCancelled = false;
  // A box closed any way but Yes must never answer Yes from an earlier box.
  BoxAnsweredYes = false;
  box.YesBut().tab_order = yes_is_default ? 0 : 1;
  box.NoBut().tab_order = yes_is_default ? 1 : 0;
  box.SetDefaultButton(yes_is_default ? box.YesBut() : box.NoBut());
  box.LayoutBox(yes_is_default ? "Press ENTER for Yes" : "Press ENTER for No", message, help_context,
                position_code);
  box.ShowModal();
  cancelled = BoxCancelled;
  if (recorder && !cancelled) recorder(message + (BoxAnsweredYes ? " Yes" : " No"));
  return BoxAnsweredYes;
}

}  // namespace dialogs
