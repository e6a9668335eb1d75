// Shared by the files of the Win32 backend: the window of a control, the
// control of a window, the window classes and the message pre-translation.
//
// Every window of a control carries:
//   GWLP_USERDATA      the Control* it shows
//   property "TmName"  a global atom holding the control's name, so that a
//                      probe in another process can tell the controls apart
// and some windows carry further properties:
//   "TmFocus"   a form: the window that had the focus when it was last left
//   "TmHeader"  a virtual list: set while its frame holds a header row
//   "TmProc"    a list subclassed by the backend: its own window procedure
// Destroy removes them all before the window goes.
// A check list item's check state is its item data (1 checked, 0 not).
#pragma once
#include <windows.h>

#include <string>

#include "ui/control.h"
#include "ui/form.h"

namespace ui::win32 {

inline constexpr char kFormClass[] = "TmForm";
// Forms whose system menu has Close greyed (CS_NOCLOSE).
inline constexpr char kNoCloseFormClass[] = "TmFormNoClose";
inline constexpr char kPanelClass[] = "TmPanel";
inline constexpr char kNameProperty[] = "TmName";
inline constexpr char kLastFocusProperty[] = "TmFocus";
inline constexpr char kHeaderProperty[] = "TmHeader";
inline constexpr char kPreviousProcProperty[] = "TmProc";
// Posted to a form when it is shown or activated: runs its first activation
// once the activation itself is over.
inline constexpr UINT kActivatedMessage = WM_APP + 1;
// Width of the check box area at the left of a check list item.
inline constexpr int kCheckAreaWidth = 20;

inline HWND HwndOf(const Control& control) { return reinterpret_cast<HWND>(control.native); }
Control* ControlOf(HWND window);
// The form of one of our windows (any window inside a form), or null.
Form* FormOf(HWND window);

void RegisterClasses();
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK CheckListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Adds a visible, enabled window to the std::vector<HWND> at list.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM list);

// The font of a form (made when the form's font is set), or null.
HFONT FontOf(const Form& form);

// Turns the keys a form acts on (Enter, Escape, Tab, F1, Space, arrows in the
// check list and on push buttons, accelerators) into the form's key events;
// true when used.
bool PreTranslate(const MSG& message);

// "\r" alone becomes "\r\n", the line break that Windows' text drawing knows.
std::string WithLineBreaks(const std::string& text);

}  // namespace ui::win32
