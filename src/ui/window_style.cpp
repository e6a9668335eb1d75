// The style bits of each form style.
#include "ui/window_style.h"

namespace ui {

WindowStyle StyleOf(FormStyle style) {
  using namespace window_style;
  constexpr uint32_t kEvery = kCaption | kClipChildren;
  switch (style) {
    case FormStyle::kMainWindow:
      return {kEvery | kSystemMenu | kMinimizeBox | kMaximizeBox | kSizingFrame, kExControlParent, false, false};
    case FormStyle::kDialog:
      return {kEvery, kExControlParent, false, true};
    case FormStyle::kMinimizableDialog:
      // Windows shows a minimise button only beside a system menu.
      return {kEvery | kSystemMenu | kMinimizeBox, kExControlParent | kExDialogModalFrame, true, true};
  }
  return {kEvery, kExControlParent, false, false};
}

}  // namespace ui
