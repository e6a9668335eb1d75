// Win32 progress bar: the common controls' bar, kept at the control's range
// and position.
#include <windows.h>

#include <commctrl.h>

#include "ui/win32/list_peers.h"
#include "ui/win32/peer.h"

namespace ui::win32 {

void EnsureProgressClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
}

void SyncProgressBar(ProgressBar& bar) {
  HWND window = HwndOf(bar);
  if (!window) return;
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  LONG_PTR wanted = bar.smooth() ? (style | PBS_SMOOTH) : (style & ~LONG_PTR(PBS_SMOOTH));
  if (wanted != style) SetWindowLongPtrA(window, GWL_STYLE, wanted);
  SendMessageA(window, PBM_SETRANGE32, WPARAM(bar.minimum()), LPARAM(bar.maximum()));
  SendMessageA(window, PBM_SETSTEP, WPARAM(bar.step()), 0);
  SendMessageA(window, PBM_SETPOS, WPARAM(bar.position()), 0);
}

}  // namespace ui::win32
