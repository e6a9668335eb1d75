// The window procedures of our own windows (forms and panels) and of the
// check list, and the lookups between windows and controls.
#include <windows.h>

#include "ui/button.h"
#include "ui/check_list_box.h"
#include "ui/win32/list_peers.h"
#include "ui/win32/peer.h"

namespace ui::win32 {
namespace {

void DrawCheckItem(const CheckListBox& list, const DRAWITEMSTRUCT& item) {
  if (int(item.itemID) < 0 || int(item.itemID) >= list.count()) return;
  int index = int(item.itemID);
  RECT r = item.rcItem;
  bool selected = item.itemState & ODS_SELECTED;
  FillRect(item.hDC, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  int box = 13;
  RECT check{r.left + 3, r.top + (r.bottom - r.top - box) / 2, r.left + 3 + box, 0};
  check.bottom = check.top + box;
  DrawFrameControl(item.hDC, &check, DFC_BUTTON,
                   DFCS_BUTTONCHECK | DFCS_FLAT | (list.checked(index) ? DFCS_CHECKED : 0));
  RECT text = r;
  text.left += kCheckAreaWidth + 2;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const std::string& label = list.item(index);
  DrawTextA(item.hDC, label.c_str(), int(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &r);
}

void PaintPanel(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  EndPaint(window, &ps);
}

// Draws an item of one of the form's owner-drawn lists; false for any other
// window.
bool DrawItem(const DRAWITEMSTRUCT& item) {
  Control* drawn = ControlOf(item.hwndItem);
  if (!drawn) return false;
  switch (drawn->kind()) {
    case ControlKind::kVirtualList: DrawVirtualRow(static_cast<const VirtualList&>(*drawn), item); return true;
    case ControlKind::kCheckListBox: DrawCheckItem(static_cast<const CheckListBox&>(*drawn), item); return true;
    default: return false;
  }
}

// A button's click (a double click is two: buttons that notify report the
// second click as a double click), or the focus arriving at a button or a
// list, which moves the form's default frame.
void Command(HWND child, WORD code) {
  Control* control = ControlOf(child);
  if (!control) return;
  switch (control->kind()) {
    case ControlKind::kButton:
      if (code == BN_CLICKED || code == BN_DOUBLECLICKED) static_cast<Button*>(control)->Click();
      else if (code == BN_SETFOCUS) control->form()->FocusChanged();
      break;
    case ControlKind::kCheckListBox:
    case ControlKind::kVirtualList:
      if (code == LBN_SETFOCUS) control->form()->FocusChanged();
      break;
    default:
      break;
  }
}

// The system changed the window's size: the form takes it over and moves
// its anchored children.
void Resized(HWND window, Form& form) {
  RECT r;
  GetWindowRect(window, &r);
  Rect now{r.left, r.top, r.right - r.left, r.bottom - r.top};
  const Rect& known = form.bounds();
  if (now.width != known.width || now.height != known.height) form.SetBounds(now);
}

// A form window that gets the focus hands it on to the control that had it
// last, or to the first of the tab order.
void PassFocusOn(HWND window, Form& form) {
  HWND last = HWND(GetPropA(window, kLastFocusProperty));
  if (last && IsChild(window, last) && IsWindowVisible(last) && IsWindowEnabled(last)) {
    SetFocus(last);
    return;
  }
  form.FocusFirst();
}

// Leaving, the form remembers its focused control; coming back, it gives
// that control the focus again and runs its first activation (posted, so
// that it runs once the activation itself is over).
void Activate(HWND window, Form& form, bool active) {
  if (!active) {
    SetPropA(window, kLastFocusProperty, HANDLE(GetFocus()));
    return;
  }
  if (!IsIconic(window)) PassFocusOn(window, form);
  PostMessageA(window, kActivatedMessage, 0, 0);
}

}  // namespace

Control* ControlOf(HWND window) {
  return window ? reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

Form* FormOf(HWND window) {
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  char name[16] = {};
  if (!root || !GetClassNameA(root, name, sizeof name)) return nullptr;
  if (lstrcmpA(name, kFormClass) != 0 && lstrcmpA(name, kNoCloseFormClass) != 0) return nullptr;
  Control* control = ControlOf(root);
  return control && control->kind() == ControlKind::kForm ? static_cast<Form*>(control) : nullptr;
}

void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = FormProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(GetModuleHandleA(nullptr), MAKEINTRESOURCE(1));
  wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFormClass;
  RegisterClassA(&wc);
  wc.style = CS_NOCLOSE;
  wc.lpszClassName = kNoCloseFormClass;
  RegisterClassA(&wc);
  wc.style = 0;
  wc.hIcon = nullptr;
  wc.lpszClassName = kPanelClass;
  RegisterClassA(&wc);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  Control* control = ControlOf(window);
  Form* form = control && control->kind() == ControlKind::kForm ? static_cast<Form*>(control) : nullptr;
  switch (message) {
    case WM_COMMAND:
      if (lparam) Command(HWND(lparam), HIWORD(wparam));
      return 0;
    case WM_DRAWITEM:
      return DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(lparam)) ? TRUE : FALSE;
    case WM_CTLCOLORSTATIC:
      // Labels paint their whole area in the face colour, so that a longer
      // text before leaves nothing behind.
      SetBkColor(HDC(wparam), GetSysColor(COLOR_BTNFACE));
      return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
    case WM_PAINT:
      if (control && control->kind() == ControlKind::kPanel) {
        PaintPanel(window);
        return 0;
      }
      break;
    case WM_SIZE:
      if (form && (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED)) Resized(window, *form);
      break;
    case WM_ACTIVATE:
      if (form) {
        Activate(window, *form, LOWORD(wparam) != WA_INACTIVE);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (form) {
        PassFocusOn(window, *form);
        return 0;
      }
      break;
    case WM_CLOSE:
      if (form) {
        form->CloseRequested();
        return 0;
      }
      break;
    case kActivatedMessage:
      if (form) form->Activated();
      return 0;
    default:
      break;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

// The check list takes clicks itself: a click on an item selects it, and on
// the check box area at its left also toggles it.
LRESULT CALLBACK CheckListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPreviousProcProperty));
  auto* list = static_cast<CheckListBox*>(ControlOf(window));
  if (list && (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)) {
    int x = short(LOWORD(lparam)), y = short(HIWORD(lparam));
    int top = int(SendMessageA(window, LB_GETTOPINDEX, 0, 0));
    int index = top + y / (list->item_height() > 0 ? list->item_height() : 1);
    ::SetFocus(window);
    if (index < list->count()) list->ClickItem(index, x < kCheckAreaWidth || message == WM_LBUTTONDBLCLK);
    return 0;
  }
  return CallWindowProcA(previous, window, message, wparam, lparam);
}

}  // namespace ui::win32
