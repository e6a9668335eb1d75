// The look of a form's window on the desktop, chosen when the form is made,
// and the window style bits it stands for.
//
// The bits are those of the Windows API, worked out here once for both
// backends: the Win32 backend makes its windows with them, the headless
// backend records them, so that tests on either see the same styles.
//
//   FormStyle            frame and title bar                      owner
//   kMainWindow          sizing frame; system menu, minimise and  none: the program's own
//                        maximise buttons                         window, on the taskbar
//   kDialog              caption and a single fixed border; no    the window active when
//                        system menu and no title-bar button      the form is shown
//   kMinimizableDialog   dialog frame and a minimise button; the  as kDialog
//                        system menu that the button needs has
//                        its Close greyed
//
// Every form also has clipped children and takes part in Tab among its
// nested controls (a control parent).
#pragma once
#include <cstdint>

namespace ui {

enum class FormStyle { kMainWindow, kDialog, kMinimizableDialog };

namespace window_style {
inline constexpr uint32_t kBorder = 0x00800000;       // WS_BORDER
inline constexpr uint32_t kDialogFrame = 0x00400000;  // WS_DLGFRAME
inline constexpr uint32_t kCaption = kBorder | kDialogFrame;
inline constexpr uint32_t kSystemMenu = 0x00080000;
inline constexpr uint32_t kSizingFrame = 0x00040000;  // WS_THICKFRAME
inline constexpr uint32_t kMinimizeBox = 0x00020000;
inline constexpr uint32_t kMaximizeBox = 0x00010000;
inline constexpr uint32_t kClipChildren = 0x02000000;
// Extended style bits.
inline constexpr uint32_t kExDialogModalFrame = 0x00000001;
inline constexpr uint32_t kExControlParent = 0x00010000;
}  // namespace window_style

struct WindowStyle {
  uint32_t style = 0;
  uint32_t ex_style = 0;
  // Close of the system menu (and with it the close box) is greyed.
  bool close_greyed = false;
  // Owned by the program's window that is active when the form is shown.
  bool owned = false;
};

WindowStyle StyleOf(FormStyle style);

}  // namespace ui
