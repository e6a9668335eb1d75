// Win32 message-box window.
#include <windows.h>

#include "ui/box_window.h"

namespace ui {

void ShowBoxWindow(const BoxWindow& box, const BoxClick& on_click) {
  UINT style = MB_TASKMODAL | MB_SETFOREGROUND | MB_OKCANCEL;
  int answer = MessageBoxA(nullptr, box.message.c_str(), box.title.c_str(), style);
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    const BoxButton& b = box.buttons[i];
    if (b.visible && (answer == IDOK ? b.is_default : b.is_cancel) && on_click(int(i))) return;
  }
}

void PressHelpKey() {
  keybd_event(VK_F1, BYTE(MapVirtualKeyA(VK_F1, MAPVK_VK_TO_VSC)), 0, 0);
  keybd_event(VK_F1, BYTE(MapVirtualKeyA(VK_F1, MAPVK_VK_TO_VSC)), KEYEVENTF_KEYUP, 0);
}

BoxMetrics CurrentBoxMetrics(const std::string&, int font_size) {
  BoxMetrics m;
  m.screen_width = GetSystemMetrics(SM_CXSCREEN);
  m.screen_height = GetSystemMetrics(SM_CYSCREEN);
  m.frame_width = 2 * GetSystemMetrics(SM_CXFIXEDFRAME);
  m.frame_height = 2 * GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
  m.measure = [font_size](const std::string& line) {
    return TextExtent{int(line.size()) * font_size * 2 / 3, font_size * 4 / 3};
  };
  return m;
}

}  // namespace ui
