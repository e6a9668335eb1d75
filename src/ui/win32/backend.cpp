// Win32 peers: one window per control, kept in step with the portable state.
#include "ui/backend.h"

#include <windows.h>

#include <commctrl.h>

#include <map>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_list_box.h"
#include "ui/window_style.h"
#include "ui/win32/font.h"
#include "ui/win32/list_peers.h"
#include "ui/win32/peer.h"

namespace ui {
namespace win32 {
namespace {

std::map<const Control*, UniqueFont>& Fonts() {
  static std::map<const Control*, UniqueFont> fonts;
  return fonts;
}

// The portable style bits are Windows' own.
static_assert(window_style::kCaption == WS_CAPTION && window_style::kSystemMenu == WS_SYSMENU &&
              window_style::kSizingFrame == WS_THICKFRAME && window_style::kMinimizeBox == WS_MINIMIZEBOX &&
              window_style::kMaximizeBox == WS_MAXIMIZEBOX && window_style::kClipChildren == WS_CLIPCHILDREN &&
              window_style::kExDialogModalFrame == WS_EX_DLGMODALFRAME &&
              window_style::kExControlParent == WS_EX_CONTROLPARENT);

struct ChildClass {
  const char* window_class;
  DWORD style;
  DWORD ex_style;
};

ChildClass ClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::kPanel: return {kPanelClass, WS_CLIPSIBLINGS, 0};
    case ControlKind::kLabel: return {"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
    // Buttons and lists tell the form when they get the focus (BN_SETFOCUS,
    // LBN_SETFOCUS), which moves the default frame.
    case ControlKind::kButton: return {"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 0};
    case ControlKind::kCheckListBox:
      return {"LISTBOX",
              LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_TABSTOP | WS_VSCROLL,
              WS_EX_CLIENTEDGE};
    case ControlKind::kVirtualList: return {"LISTBOX", kVirtualListStyle, WS_EX_CLIENTEDGE};
    case ControlKind::kProgressBar: return {PROGRESS_CLASSA, 0, 0};
    case ControlKind::kForm: break;
  }
  return {"STATIC", 0, 0};
}

void ApplyFont(Control& control, HFONT font) {
  if (control.kind() != ControlKind::kForm) SendMessageA(HwndOf(control), WM_SETFONT, WPARAM(font), TRUE);
  for (Control* child : control.children()) ApplyFont(*child, font);
}

void SyncItems(CheckListBox& list) {
  HWND hwnd = HwndOf(list);
  SendMessageA(hwnd, WM_SETREDRAW, FALSE, 0);
  SendMessageA(hwnd, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < list.count(); ++i) {
    SendMessageA(hwnd, LB_ADDSTRING, 0, LPARAM(list.item(i).c_str()));
    SendMessageA(hwnd, LB_SETITEMDATA, WPARAM(i), LPARAM(list.checked(i) ? 1 : 0));
  }
  SendMessageA(hwnd, LB_SETITEMHEIGHT, 0, LPARAM(list.item_height()));
  SendMessageA(hwnd, LB_SETCURSEL, WPARAM(list.item_index()), 0);
  SendMessageA(hwnd, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void SyncText(Control& control) {
  std::string text = control.kind() == ControlKind::kLabel ? WithLineBreaks(control.text()) : control.text();
  SetWindowTextA(HwndOf(control), text.c_str());
}

void SyncRole(Control& control) {
  if (control.kind() != ControlKind::kButton) return;
  bool framed = static_cast<Button&>(control).shows_default_frame();
  SendMessageA(HwndOf(control), BM_SETSTYLE, (framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY, TRUE);
}

// A form's window, owned by the program's active window when its style asks
// for an owner: it then stays above that window and has no taskbar button
// of its own.
HWND CreateForm(Form& form) {
  WindowStyle style = StyleOf(form.style());
  HWND owner = style.owned ? GetActiveWindow() : nullptr;
  const Rect& r = form.bounds();
  return CreateWindowExA(style.ex_style, style.close_greyed ? kNoCloseFormClass : kFormClass, form.text().c_str(),
                         style.style, r.left, r.top, r.width, r.height, owner, nullptr, GetModuleHandleA(nullptr),
                         &form);
}

HWND CreateChild(Control& control) {
  if (control.kind() == ControlKind::kProgressBar) EnsureProgressClass();
  ChildClass c = ClassFor(control.kind());
  DWORD style = WS_CHILD | c.style | (control.visible() ? WS_VISIBLE : 0) | (control.enabled() ? 0 : WS_DISABLED);
  std::string text = control.kind() == ControlKind::kLabel ? WithLineBreaks(control.text()) : control.text();
  const Rect& r = control.bounds();
  HWND hwnd = CreateWindowExA(c.ex_style, c.window_class, text.c_str(), style, r.left, r.top, r.width, r.height,
                              HwndOf(*control.parent()), nullptr, GetModuleHandleA(nullptr), &control);
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(&control));
  if (control.kind() == ControlKind::kCheckListBox || control.kind() == ControlKind::kVirtualList) {
    WNDPROC proc = control.kind() == ControlKind::kCheckListBox ? CheckListProc : VirtualListProc;
    SetPropA(hwnd, kPreviousProcProperty, HANDLE(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, LONG_PTR(proc))));
  }
  if (HFONT font = FontOf(*control.form())) SendMessageA(hwnd, WM_SETFONT, WPARAM(font), FALSE);
  return hwnd;
}

}  // namespace

// Callbacks are stdcall on 32-bit Windows, which lambdas cannot be.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list) {
  if (IsWindowVisible(window) && IsWindowEnabled(window))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

HFONT FontOf(const Form& form) {
  auto it = Fonts().find(&form);
  return it == Fonts().end() ? nullptr : it->second.get();
}

}  // namespace win32

namespace backend {
using namespace win32;

void Create(Control& control) {
  RegisterClasses();
  bool is_form = control.kind() == ControlKind::kForm;
  HWND hwnd = is_form ? CreateForm(static_cast<Form&>(control)) : CreateChild(control);
  control.native = reinterpret_cast<intptr_t>(hwnd);
  SetPropA(hwnd, kNameProperty, HANDLE(uintptr_t(GlobalAddAtomA(control.name().c_str()))));
  // What the window was not made with.
  switch (control.kind()) {
    case ControlKind::kForm: Update(control, Change::kFont); break;
    case ControlKind::kButton: Update(control, Change::kRole); break;
    case ControlKind::kCheckListBox:
    case ControlKind::kVirtualList:
    case ControlKind::kProgressBar: Update(control, Change::kItems); break;
    default: break;
  }
}

void Destroy(Control& control) {
  HWND hwnd = HwndOf(control);
  if (!hwnd) return;
  if (HANDLE previous = RemovePropA(hwnd, kPreviousProcProperty))
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, LONG_PTR(previous));
  GlobalDeleteAtom(ATOM(uintptr_t(RemovePropA(hwnd, kNameProperty))));
  RemovePropA(hwnd, kLastFocusProperty);
  RemovePropA(hwnd, kHeaderProperty);
  // From here on the window's messages reach no control.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  // A control that has the focus gives it up first: Windows would hand it to
  // the form, whose other controls are going with it.
  if (GetFocus() == hwnd) ::SetFocus(nullptr);
  DestroyWindow(hwnd);
  control.native = 0;
  if (control.kind() == ControlKind::kForm) Fonts().erase(&control);
}

void Update(Control& control, Change change) {
  HWND hwnd = HwndOf(control);
  // Before the form is first shown the portable state is all there is;
  // Create brings the window in step with it.
  if (!hwnd) return;
  switch (change) {
    case Change::kBounds: {
      const Rect& r = control.bounds();
      MoveWindow(hwnd, r.left, r.top, r.width, r.height, TRUE);
      break;
    }
    case Change::kText: SyncText(control); break;
    case Change::kVisible:
      ShowWindow(hwnd, control.visible() ? (control.kind() == ControlKind::kForm ? SW_SHOWNORMAL : SW_SHOW) : SW_HIDE);
      break;
    case Change::kEnabled: EnableWindow(hwnd, control.enabled()); break;
    case Change::kFocus: ::SetFocus(hwnd); break;
    case Change::kItems:
      if (control.kind() == ControlKind::kVirtualList) SyncVirtualList(static_cast<VirtualList&>(control));
      else if (control.kind() == ControlKind::kProgressBar) SyncProgressBar(static_cast<ProgressBar&>(control));
      else SyncItems(static_cast<CheckListBox&>(control));
      break;
    case Change::kRole: SyncRole(control); break;
    case Change::kFont: {
      Form& form = static_cast<Form&>(control);
      UniqueFont& font = Fonts()[&form];
      UniqueFont made = MakeFont(form.font());
      ApplyFont(form, made.get());
      font = std::move(made);
      break;
    }
  }
}

Control* Focused(const Form& form) {
  HWND focus = GetFocus();
  if (!focus || !IsChild(HwndOf(form), focus)) return nullptr;
  return ControlOf(focus);
}

Size FrameSize(const Form& form) {
  WindowStyle style = StyleOf(form.style());
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, style.style, FALSE, style.ex_style);
  return {r.right - r.left, r.bottom - r.top};
}

void ShowForm(Form& form) {
  HWND hwnd = HwndOf(form);
  SetForegroundWindow(hwnd);
  PostMessageA(hwnd, kActivatedMessage, 0, 0);
}

void RunModal(Form& form) {
  HWND hwnd = HwndOf(form);
  // Every other window of the program waits while the form is up.
  std::vector<HWND> disabled;
  EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, LPARAM(&disabled));
  for (HWND w : disabled)
    if (w != hwnd) EnableWindow(w, FALSE);
  ShowForm(form);
  MSG msg;
  while (form.modal_result() == kResultNone) {
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
      PostQuitMessage(int(msg.wParam));  // the main loop ends on it too
      break;
    }
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  for (HWND w : disabled)
    if (w != hwnd) EnableWindow(w, TRUE);
}

}  // namespace backend
}  // namespace ui
