// Win32 application: message loop and pump, end request, screen and text
// metrics, the error box, and the translation of keys into form events.
#include <windows.h>

#include "ui/application.h"
#include "ui/check_list_box.h"
#include "ui/win32/font.h"
#include "ui/win32/peer.h"

namespace ui {
namespace {

bool terminated = false;

void Dispatch(const MSG& msg) {
  if (win32::PreTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
}

}  // namespace

void Run() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) Dispatch(msg);
}

void ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Keep the quit for the main loop.
      PostQuitMessage(int(msg.wParam));
      break;
    }
    Dispatch(msg);
  }
}

void Terminate() {
  terminated = true;
  PostQuitMessage(0);
}

bool Terminated() { return terminated; }

Size ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Size MeasureText(const Font& font, const std::string& text) {
  win32::UniqueFont handle = win32::MakeFont(font);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, handle.get());
  RECT r{0, 0, 0, 0};
  std::string lines = win32::WithLineBreaks(text);
  DrawTextA(dc, lines.c_str(), int(lines.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.right - r.left, r.bottom - r.top};
}

BoxAnswer ShowErrorBox(const std::string& text, ErrorBoxButtons buttons) {
  // No owner: the box is centred on the screen.
  UINT style = MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND |
               (buttons == ErrorBoxButtons::kOk ? MB_OK : MB_YESNO);
  switch (MessageBoxA(nullptr, win32::WithLineBreaks(text).c_str(), "Error", style)) {
    case IDOK: return BoxAnswer::kOk;
    case IDYES: return BoxAnswer::kYes;
    case IDNO: return BoxAnswer::kNo;
    default: return BoxAnswer::kClosed;
  }
}

namespace win32 {

std::string WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

bool PreTranslate(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSCHAR && msg.message != WM_CHAR) return false;
  Form* form = FormOf(msg.hwnd);
  if (!form) return false;
  if (msg.message == WM_SYSCHAR) return form->Accelerator(char(msg.wParam));
  Control* focused = form->FocusedControl();
  if (msg.message == WM_CHAR) {
    // A letter alone presses a button's accelerator while a button has the
    // focus, as in a dialog.
    return focused && focused->kind() == ControlKind::kButton && form->Accelerator(char(msg.wParam));
  }
  bool in_list = focused && focused->kind() == ControlKind::kCheckListBox;
  bool on_button = focused && focused->kind() == ControlKind::kButton;
  switch (msg.wParam) {
    case VK_RETURN: return form->KeyDown(Key::kEnter);
    case VK_ESCAPE: return form->KeyDown(Key::kEscape);
    case VK_TAB: return form->KeyDown(GetKeyState(VK_SHIFT) < 0 ? Key::kBackTab : Key::kTab);
    case VK_F1: return form->KeyDown(Key::kF1);
    case VK_SPACE: return form->KeyDown(Key::kSpace);
    case VK_UP: return (in_list || on_button) && form->KeyDown(Key::kUp);
    case VK_DOWN: return (in_list || on_button) && form->KeyDown(Key::kDown);
    case VK_LEFT: return on_button && form->KeyDown(Key::kLeft);
    case VK_RIGHT: return on_button && form->KeyDown(Key::kRight);
    default: return false;
  }
}

}  // namespace win32
}  // namespace ui
