// probe: looks at the windows of another program, the way the end-to-end
// tests need it.
//
//   probe wait TITLE [SECONDS]        wait for a visible window so captioned
//   probe gone TITLE [SECONDS]        wait until there is none
//   probe dump TITLE                  print its controls, one per line:
//       NAME|CLASS|visible|enabled|default|TEXT
//     and below a list, one line per item:  "  [x] TEXT"
//   probe text TITLE CONTROL          print one control's text
//   probe wait-text TITLE CONTROL TEXT [SECONDS]
//                                     wait until the control's text holds TEXT
//   probe wait-text-is TITLE CONTROL TEXT [SECONDS]
//                                     wait until it is TEXT; on failure print
//                                     the text it has
//   probe click TITLE CONTROL...      click buttons, in order: the clicks are
//                                     posted together, so that a later one
//                                     waits in the queue while an earlier one
//                                     is being handled
//   probe toggle TITLE CONTROL INDEX  click the check box of a list item
//   probe styles TITLE                the top-level window as Windows keeps it,
//                                     one "KEY=VALUE" line each:
//       style=HEX exstyle=HEX         its style and extended style bits
//       has=NAME...                   the bits by name (caption sysmenu
//                                     minimizebox maximizebox thickframe
//                                     dlgframe border clipchildren visible
//                                     dlgmodalframe windowedge controlparent
//                                     appwindow toolwindow)
//       owner=TITLE                   the owner's caption, "-" for none
//       client=WxH window=WxH         its client and outer size
//       close=enabled|greyed|none     Close of its system menu (none without
//                                     a system menu)
//   probe drawitem TITLE CONTROL      ask the window to draw item 0 of the
//                                     control as an owner-drawn item; prints
//                                     1 when it drew, 0 when it declined
//
// With TM_DESKTOP set, the probe looks at the windows of that desktop: a
// Wine virtual desktop, started with "explorer /desktop=NAME,WxH PROGRAM".
// While the desktop does not exist it holds no window.
//
// A control is named by its name (the "TmName" window property that the UI
// layer sets: NextBut, Label1...) or, for windows without one (the system's
// message box), by its text without '&'. In texts a line break shows as \r.
// Exit status 0 on success, 1 when the window or control is not there in
// time, 2 on bad usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr DWORD kMessageTimeout = 2000;

std::string Text(HWND window) {
  char buffer[4096] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, LPARAM(buffer), SMTO_ABORTIFHUNG, kMessageTimeout, &copied);
  std::string out;
  for (const char* p = buffer; *p; ++p) {
    if (*p == '\r') {
      out += "\\r";
      if (p[1] == '\n') ++p;
    } else if (*p == '\n') {
      out += "\\r";
    } else {
      out += *p;
    }
  }
  return out;
}

std::string NameOf(HWND window) {
  auto atom = ATOM(uintptr_t(GetPropA(window, "TmName")));
  char name[256] = {};
  if (atom == 0 || GlobalGetAtomNameA(atom, name, sizeof name) == 0) return "-";
  return name;
}

std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string WithoutAmpersands(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

struct Search {
  std::string title;
  HWND found = nullptr;
};

// Callbacks are stdcall on 32-bit Windows, which lambdas cannot be.
BOOL CALLBACK MatchTitle(HWND w, LPARAM p) {
  auto* s = reinterpret_cast<Search*>(p);
  char text[512] = {};
  GetWindowTextA(w, text, sizeof text);
  if (IsWindowVisible(w) && s->title == text) {
    s->found = w;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK Collect(HWND w, LPARAM p) {
  reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
  return TRUE;
}

// Enters the desktop named by TM_DESKTOP, when set, so that the probe sees
// its windows; false while that desktop does not exist (yet, or any more).
bool InDesktop() {
  static bool entered = false;
  const char* name = std::getenv("TM_DESKTOP");
  if (entered || !name || !*name) return true;
  HDESK desktop = OpenDesktopA(name, 0, FALSE, GENERIC_ALL);
  entered = desktop && SetThreadDesktop(desktop);
  return entered;
}

HWND FindTop(const std::string& title) {
  if (!InDesktop()) return nullptr;
  Search search{title};
  EnumWindows(MatchTitle, LPARAM(&search));
  return search.found;
}

std::vector<HWND> Children(HWND top) {
  std::vector<HWND> all;
  EnumChildWindows(top, Collect, LPARAM(&all));
  return all;
}

HWND FindControl(HWND top, const std::string& name) {
  for (HWND w : Children(top))
    if (NameOf(w) == name) return w;
  for (HWND w : Children(top))
    if (WithoutAmpersands(Text(w)) == name) return w;
  return nullptr;
}

bool IsDefaultButton(HWND w) {
  return ClassOf(w) == "Button" && (GetWindowLongA(w, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

void PrintItems(HWND list) {
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Wide: across processes Wine hands list texts over as UTF-16.
    wchar_t wide[512] = {};
    char text[512] = {};
    LRESULT length = SendMessageW(list, LB_GETTEXTLEN, WPARAM(i), 0);
    if (length >= 0 && length < 511) SendMessageW(list, LB_GETTEXT, WPARAM(i), LPARAM(wide));
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    bool checked = SendMessageA(list, LB_GETITEMDATA, WPARAM(i), 0) == 1;
    std::printf("  [%c] %s\n", checked ? 'x' : ' ', text);
  }
}

void Dump(HWND top) {
  std::printf("%s|%s|%d|%d|0|%s\n", NameOf(top).c_str(), ClassOf(top).c_str(), IsWindowVisible(top) ? 1 : 0,
              IsWindowEnabled(top) ? 1 : 0, Text(top).c_str());
  for (HWND w : Children(top)) {
    std::printf("%s|%s|%d|%d|%d|%s\n", NameOf(w).c_str(), ClassOf(w).c_str(), IsWindowVisible(w) ? 1 : 0,
                IsWindowEnabled(w) ? 1 : 0, IsDefaultButton(w) ? 1 : 0, Text(w).c_str());
    if (ClassOf(w) == "ListBox") PrintItems(w);
  }
}

// Polls every 100 ms until done() or the time is up.
template <typename Done>
bool Await(double seconds, Done done) {
  for (DWORD start = GetTickCount();;) {
    if (done()) return true;
    if (GetTickCount() - start > DWORD(seconds * 1000)) return false;
    Sleep(100);
  }
}

void ClickItem(HWND list, int index) {
  int height = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
  int top = int(SendMessageA(list, LB_GETTOPINDEX, 0, 0));
  LPARAM at = MAKELPARAM(5, (index - top) * height + height / 2);
  PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(list, WM_LBUTTONUP, 0, at);
}

struct NamedBit {
  DWORD bits;
  const char* name;
};

// A caption is a border and a dialog frame together: named once, as itself.
const NamedBit kStyleBits[] = {
    {WS_CAPTION, "caption"},         {WS_BORDER, "border"},           {WS_DLGFRAME, "dlgframe"},
    {WS_SYSMENU, "sysmenu"},         {WS_MINIMIZEBOX, "minimizebox"}, {WS_MAXIMIZEBOX, "maximizebox"},
    {WS_THICKFRAME, "thickframe"},   {WS_CLIPCHILDREN, "clipchildren"}, {WS_CLIPSIBLINGS, "clipsiblings"},
    {WS_VISIBLE, "visible"},         {WS_DISABLED, "disabled"},       {WS_POPUP, "popup"},
    {WS_CHILD, "child"},
};
const NamedBit kExStyleBits[] = {
    {WS_EX_DLGMODALFRAME, "dlgmodalframe"}, {WS_EX_WINDOWEDGE, "windowedge"}, {WS_EX_CLIENTEDGE, "clientedge"},
    {WS_EX_CONTROLPARENT, "controlparent"}, {WS_EX_APPWINDOW, "appwindow"},   {WS_EX_TOOLWINDOW, "toolwindow"},
    {WS_EX_TOPMOST, "topmost"},
};

std::string BitNames(DWORD value, const NamedBit* table, size_t count) {
  std::string names;
  for (size_t i = 0; i < count; ++i) {
    DWORD bits = table[i].bits;
    if ((value & bits) != bits) continue;
    value &= ~bits;
    names += names.empty() ? "" : " ";
    names += table[i].name;
  }
  return names;
}

// Close of the system menu: greyed by the window's class (CS_NOCLOSE) or in
// the menu itself. Under Wine another process's menu cannot be read; its
// Close then counts as enabled unless the class greys it.
std::string CloseState(HWND top) {
  if (!(GetWindowLongA(top, GWL_STYLE) & WS_SYSMENU)) return "none";
  if (GetClassLongPtrA(top, GCL_STYLE) & CS_NOCLOSE) return "greyed";
  HMENU menu = GetSystemMenu(top, FALSE);
  UINT state = menu ? GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) : 0;
  if (state == UINT(-1)) return "none";
  return state & (MF_GRAYED | MF_DISABLED) ? "greyed" : "enabled";
}

void Styles(HWND top) {
  DWORD style = DWORD(GetWindowLongA(top, GWL_STYLE));
  DWORD ex_style = DWORD(GetWindowLongA(top, GWL_EXSTYLE));
  RECT client{}, outer{};
  GetClientRect(top, &client);
  GetWindowRect(top, &outer);
  HWND owner = GetWindow(top, GW_OWNER);
  std::string names = BitNames(style, kStyleBits, std::size(kStyleBits));
  std::string ex_names = BitNames(ex_style, kExStyleBits, std::size(kExStyleBits));
  std::printf("style=%08lX\nexstyle=%08lX\n", static_cast<unsigned long>(style), static_cast<unsigned long>(ex_style));
  std::printf("has=%s%s%s\n", names.c_str(), names.empty() || ex_names.empty() ? "" : " ", ex_names.c_str());
  std::printf("owner=%s\n", owner ? Text(owner).c_str() : "-");
  std::printf("client=%ldx%ld\nwindow=%ldx%ld\n", client.right - client.left, client.bottom - client.top,
              outer.right - outer.left, outer.bottom - outer.top);
  std::printf("close=%s\n", CloseState(top).c_str());
}

// Asks the control's parent to draw item 0 of it, as the system asks for an
// owner-drawn item; the parent's answer says whether it drew.
LRESULT DrawItem(HWND control) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = UINT(GetDlgCtrlID(control));
  item.itemID = 0;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = control;
  GetClientRect(control, &item.rcItem);
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(GetParent(control), WM_DRAWITEM, item.CtlID, LPARAM(&item), SMTO_ABORTIFHUNG,
                      kMessageTimeout, &answer);
  return LRESULT(answer);
}

int Usage() {
  std::fputs("usage: probe wait|gone|dump|text|wait-text|click|toggle|styles|drawitem TITLE ...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  std::string command = argv[1], title = argv[2];
  auto seconds = [&](int at) { return argc > at ? std::atof(argv[at]) : 10.0; };
  if (command == "wait") return Await(seconds(3), [&] { return FindTop(title) != nullptr; }) ? 0 : 1;
  if (command == "gone") return Await(seconds(3), [&] { return FindTop(title) == nullptr; }) ? 0 : 1;
  HWND top = nullptr;
  bool waits_for_text = command == "wait-text" || command == "wait-text-is";
  if (!Await(waits_for_text ? seconds(5) : 5.0, [&] { return (top = FindTop(title)) != nullptr; })) {
    std::fprintf(stderr, "probe: no window \"%s\"\n", title.c_str());
    return 1;
  }
  if (command == "dump") {
    Dump(top);
    return 0;
  }
  if (command == "styles") {
    Styles(top);
    return 0;
  }
  if (argc < 4) return Usage();
  std::string name = argv[3];
  HWND control = FindControl(top, name);
  if (waits_for_text) {
    if (argc < 5) return Usage();
    std::string wanted = argv[4], seen;
    bool exact = command == "wait-text-is";
    bool found = Await(seconds(5), [&] {
      HWND w = FindControl(top, name);
      seen = w ? Text(w) : std::string();
      return w && (exact ? seen == wanted : seen.find(wanted) != std::string::npos);
    });
    if (!found && exact) std::printf("%s\n", seen.c_str());
    return found ? 0 : 1;
  }
  if (!control) {
    std::fprintf(stderr, "probe: no control \"%s\" in \"%s\"\n", name.c_str(), title.c_str());
    return 1;
  }
  if (command == "text") {
    std::printf("%s\n", Text(control).c_str());
    return 0;
  }
  if (command == "drawitem") {
    std::printf("%d\n", DrawItem(control) ? 1 : 0);
    return 0;
  }
  if (command == "click") {
    for (int i = 3; i < argc; ++i) {
      HWND button = FindControl(top, argv[i]);
      if (!button) {
        std::fprintf(stderr, "probe: no control \"%s\" in \"%s\"\n", argv[i], title.c_str());
        return 1;
      }
      PostMessageA(button, BM_CLICK, 0, 0);
    }
    return 0;
  }
  if (command == "toggle" && argc > 4) {
    ClickItem(control, std::atoi(argv[4]));
    return 0;
  }
  return Usage();
}
