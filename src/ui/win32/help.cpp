// Win32 help: a synthesised F1 key press and WinHelp topics.
#include <windows.h>

#include "ui/form.h"
#include "ui/help.h"
#include "ui/win32/peer.h"

namespace ui {

void PressHelpKey(Form&) {
  // The form has the focus: the key reaches it through the message loop.
  BYTE scan = BYTE(MapVirtualKeyA(VK_F1, MAPVK_VK_TO_VSC));
  keybd_event(VK_F1, scan, 0, 0);
  keybd_event(VK_F1, scan, KEYEVENTF_KEYUP, 0);
}

void OpenHelp(const Form& form, const std::string& help_file, int context) {
  WinHelpA(win32::HwndOf(form), help_file.c_str(), HELP_CONTEXT, ULONG_PTR(context));
}

int PointsToPixels(int points) {
  HDC screen = GetDC(nullptr);
  int pixels = MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return pixels;
}

}  // namespace ui
