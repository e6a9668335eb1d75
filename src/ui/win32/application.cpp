// Win32 application: message pump, end request and the error box.
#include <windows.h>

#include "ui/application.h"

namespace ui {
namespace {
bool terminated = false;
}

void ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Keep the quit for the main loop.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void Terminate() {
  terminated = true;
  PostQuitMessage(0);
}

bool Terminated() { return terminated; }

BoxAnswer ShowErrorBox(const std::string& text, ErrorBoxButtons buttons) {
  UINT style = MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND |
               (buttons == ErrorBoxButtons::kOk ? MB_OK : MB_YESNO);
  switch (MessageBoxA(nullptr, text.c_str(), "Error", style)) {
    case IDOK: return BoxAnswer::kOk;
    case IDYES: return BoxAnswer::kYes;
    case IDNO: return BoxAnswer::kNo;
    default: return BoxAnswer::kClosed;
  }
}

}  // namespace ui
