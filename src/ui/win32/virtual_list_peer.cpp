// Win32 virtual list: a list box without data, painted row by row from the
// control's answers; keys and clicks handed to the portable control.
#include <windows.h>

#include <algorithm>

#include "ui/win32/list_peers.h"
#include "ui/win32/peer.h"

namespace ui::win32 {
namespace {

// A key the control used: the character Windows makes of it goes nowhere.
bool swallow_next_char = false;

COLORREF ToColorRef(uint32_t value) {
  if (value & 0x80000000u) return GetSysColor(int(value & 0xFF));
  return COLORREF(value);
}

KeyStroke StrokeOf(WPARAM vk) {
  KeyStroke stroke;
  stroke.shift = GetKeyState(VK_SHIFT) < 0;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9') || vk == VK_SPACE) stroke.key = int(vk);
  else if (vk >= VK_F1 && vk <= VK_F12) stroke.key = FunctionKey(int(vk - VK_F1) + 1);
  else {
    switch (vk) {
      case VK_RETURN: stroke.key = kKeyEnter; break;
      case VK_UP: stroke.key = kKeyUp; break;
      case VK_DOWN: stroke.key = kKeyDown; break;
      case VK_PRIOR: stroke.key = kKeyPageUp; break;
      case VK_NEXT: stroke.key = kKeyPageDown; break;
      case VK_HOME: stroke.key = kKeyHome; break;
      case VK_END: stroke.key = kKeyEnd; break;
      default: break;
    }
  }
  return stroke;
}

int RowAt(HWND window, const VirtualList& list, LPARAM lparam) {
  int y = short(HIWORD(lparam));
  int top = int(SendMessageA(window, LB_GETTOPINDEX, 0, 0));
  int row = top + y / list.row_height();
  return row < list.row_count() ? row : -1;
}

int HeaderHeight(const VirtualList& list) { return list.header().empty() ? 0 : list.row_height(); }

// The header row stands in the frame, above the list box's own client area,
// so that it stays in place while the rows scroll.
void ReserveHeader(const VirtualList& list, NCCALCSIZE_PARAMS& sizes) {
  RECT& client = sizes.rgrc[0];
  client.top = std::min(client.top + HeaderHeight(list), client.bottom);
}

void PaintHeader(HWND window, const VirtualList& list) {
  if (list.header().empty()) return;
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT strip{origin.x - outer.left, origin.y - outer.top - HeaderHeight(list), 0, origin.y - outer.top};
  strip.right = strip.left + client.right;
  HDC dc = GetWindowDC(window);
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(window, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  int stop = list.tab_stop();
  TabbedTextOutA(dc, strip.left + 2, strip.top, list.header().c_str(), int(list.header().size()), stop > 0 ? 1 : 0,
                 stop > 0 ? &stop : nullptr, strip.left + 2);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
}

void InvalidateListRow(HWND window, int row) {
  RECT r;
  if (SendMessageA(window, LB_GETITEMRECT, WPARAM(row), LPARAM(&r)) != LB_ERR) InvalidateRect(window, &r, TRUE);
}

}  // namespace

LRESULT CALLBACK VirtualListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPreviousProcProperty));
  auto* list = static_cast<VirtualList*>(ControlOf(window));
  if (!list) return CallWindowProcA(previous, window, message, wparam, lparam);
  switch (message) {
    case WM_KEYDOWN: {
      KeyStroke stroke = StrokeOf(wparam);
      swallow_next_char = stroke.key != 0 && list->KeyDown(stroke);
      return 0;
    }
    case WM_CHAR:
      if (!swallow_next_char && wparam >= 0x20 && wparam < 0x100) list->Char(char(wparam));
      swallow_next_char = false;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      ::SetFocus(window);
      list->MouseDown(RowAt(window, *list, lparam), message == WM_LBUTTONDOWN);
      return 0;
    case WM_LBUTTONDBLCLK:
      list->DoubleClick();
      return 0;
    case WM_SETFOCUS: {
      LRESULT result = CallWindowProcA(previous, window, message, wparam, lparam);
      list->FocusEntered();
      return result;
    }
    case WM_NCCALCSIZE: {
      LRESULT result = CallWindowProcA(previous, window, message, wparam, lparam);
      if (wparam) ReserveHeader(*list, *reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam));
      return result;
    }
    case WM_NCPAINT: {
      LRESULT result = CallWindowProcA(previous, window, message, wparam, lparam);
      PaintHeader(window, *list);
      return result;
    }
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
      LRESULT result = CallWindowProcA(previous, window, message, wparam, lparam);
      list->NoteTopIndex(int(SendMessageA(window, LB_GETTOPINDEX, 0, 0)));
      return result;
    }
    default:
      return CallWindowProcA(previous, window, message, wparam, lparam);
  }
}

void SyncVirtualList(VirtualList& list) {
  HWND window = HwndOf(list);
  if (!window) return;
  if (int(SendMessageA(window, LB_GETCOUNT, 0, 0)) != list.row_count())
    SendMessageA(window, LB_SETCOUNT, WPARAM(list.row_count()), 0);
  if (int(SendMessageA(window, LB_GETITEMHEIGHT, 0, 0)) != list.row_height())
    SendMessageA(window, LB_SETITEMHEIGHT, 0, LPARAM(list.row_height()));
  LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  LONG_PTR wanted = list.scroll_bars() ? (style | WS_HSCROLL) : (style & ~LONG_PTR(WS_HSCROLL));
  auto framed_header = reinterpret_cast<const char*>(GetPropA(window, kHeaderProperty));
  bool header_changed = (framed_header != nullptr) != !list.header().empty();
  if (wanted != style || header_changed) {
    SetWindowLongPtrA(window, GWL_STYLE, wanted);
    if (list.header().empty()) RemovePropA(window, kHeaderProperty);
    else SetPropA(window, kHeaderProperty, HANDLE(1));
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  } else if (!list.header().empty()) {
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }
  SendMessageA(window, LB_SETHORIZONTALEXTENT, WPARAM(list.text_width()), 0);
  SendMessageA(window, LB_SETCURSEL, WPARAM(list.item_index()), 0);
  SendMessageA(window, LB_SETTOPINDEX, WPARAM(list.top_index()), 0);
  if (list.all_dirty) InvalidateRect(window, nullptr, TRUE);
  else
    for (int row : list.dirty_rows) InvalidateListRow(window, row);
  list.all_dirty = false;
  list.dirty_rows.clear();
}

void DrawVirtualRow(const VirtualList& list, const DRAWITEMSTRUCT& item) {
  int row = int(item.itemID);
  if (row < 0 || row >= list.row_count()) return;
  RowColors colors = list.RowColorsOf(row);
  RECT r = item.rcItem;
  HBRUSH background = CreateSolidBrush(ToColorRef(colors.background));
  FillRect(item.hDC, &r, background);
  DeleteObject(background);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, ToColorRef(colors.text));
  std::string text = list.RowText(row);
  int stop = list.tab_stop();
  TabbedTextOutA(item.hDC, r.left + 2, r.top, text.c_str(), int(text.size()), stop > 0 ? 1 : 0,
                 stop > 0 ? &stop : nullptr, r.left + 2);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
}

}  // namespace ui::win32
