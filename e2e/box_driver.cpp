// box_driver: shows the suite's dialogs on the real Win32 backend for the
// end-to-end tests, and prints what they answered.
//
//   box_driver [--main] KIND ARGS...
//
//   ok MESSAGE              OkBox, position 6, no help
//   beep-ok MESSAGE         BeepOkBox
//   ok-cancel MESSAGE       OkCancelBox
//   yes-no MESSAGE [HELP]   YesNoBox, Yes the default, recorder on
//   no-yes MESSAGE          YesNoBox, No the default, recorder on
//   ok-cancel-twice         two OkCancelBoxes, one after the other
//   list                    the selection list "Select Data Base", two
//                           items under a header row, position 6
//   progress                the progress window "Repair Data Base" at 50%,
//                           closed by the user's OK
//   report CODE [FILE]      ReportError (ends the process)
//   write-report FILE BYTES writes BYTES bytes into a new FILE in one call
//                           and hands the outcome to CheckIoResult
//
// With --main the driver first shows a main window of its own, "Tallymate
// Box Driver", which is active when the dialog opens.
//
// In MESSAGE a "|" stands for a line break (a carriage return). Prints one
// line per box: "answer=A cancelled=C yes-flag=Y cancel-flag=F", for a
// recorded answer "recorded=TEXT", for the list "chosen=N", for the progress
// window "progress=closed"; and last, for every window property of the UI
// layer still on a window when it was destroyed, "left-property=NAME".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/Progress.h"
#include "dialogs/VListBox.h"
#include "dialogs/YesNoBoxU.h"
#include "errors/error_handler.h"
#include "platform/file.h"
#include "support/settings_file.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

std::string Message(const std::vector<std::string>& args) {
  std::string text = args.size() > 1 ? args[1] : "";
  for (char& c : text)
    if (c == '|') c = '\r';
  return text;
}

void Print(bool answer, bool cancelled) {
  std::printf("answer=%d cancelled=%d yes-flag=%d cancel-flag=%d\n", answer, cancelled, dialogs::BoxAnsweredYes,
              dialogs::BoxCancelled);
  std::fflush(stdout);
}

void Recorder(const std::string& text) {
  std::printf("recorded=%s\n", text.c_str());
  std::fflush(stdout);
}

// Properties of the UI layer (their names begin with "Tm") found on windows
// as they were destroyed.
std::vector<std::string>& LeftProperties() {
  static std::vector<std::string> names;
  return names;
}

// Callbacks are stdcall on 32-bit Windows, which lambdas cannot be.
BOOL CALLBACK NoteProperty(HWND, LPSTR name, HANDLE, ULONG_PTR) {
  if (!IS_INTRESOURCE(name) && name[0] == 'T' && name[1] == 'm') LeftProperties().push_back(name);
  return TRUE;
}

LRESULT CALLBACK WatchDestroy(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  if (code == HC_ACTION && sent->message == WM_NCDESTROY) EnumPropsExA(sent->hwnd, NoteProperty, 0);
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

int32_t ShowList() {
  const std::string items[] = {"Working Data Base in D:\\TOURNDB\\", "Lookup Data Base in  D:\\PLAYER\\"};
  dialogs::GetItemTextFn text_of = [&](int item, std::string& text) { text = items[item - 1]; };
  return dialogs::RunListDialog(2, 1, 1, "Select Data Base", "Data Base", text_of, {}, {}, 6, 0, false);
}

void ShowProgress() {
  dialogs::OpenProgress("Data Base in D:\\PLAYER\\", "Repair Data Base", false);
  dialogs::StepProgress(1, 2);
  dialogs::CloseProgress(true);
}

void WriteAndReport(const std::string& path, int32_t bytes) {
  platform::File file = platform::File::Create(path);
  std::vector<char> data(size_t(bytes), 'x');
  if (file.is_open()) file.Write(data.data(), bytes);
  errors::CheckIoResult(path);
}

int Run(const std::vector<std::string>& args) {
  const std::string& kind = args[0];
  std::string message = Message(args);
  bool cancelled = false;
  if (kind == "ok") {
    dialogs::OkBox(message, 6, 0);
    Print(false, false);
  } else if (kind == "beep-ok") {
    dialogs::BeepOkBox(message, 6, 0);
    Print(false, false);
  } else if (kind == "ok-cancel") {
    cancelled = dialogs::OkCancelBox(message, 6);
    Print(!cancelled, cancelled);
  } else if (kind == "yes-no" || kind == "no-yes") {
    int16_t help = args.size() > 2 ? int16_t(std::atoi(args[2].c_str())) : 0;
    bool answer = dialogs::YesNoBox(cancelled, kind == "yes-no", message, help, 6, Recorder);
    Print(answer, cancelled);
  } else if (kind == "ok-cancel-twice") {
    for (const char* text : {"First question", "Second question"}) {
      cancelled = dialogs::OkCancelBox(text, 6);
      Print(!cancelled, cancelled);
    }
  } else if (kind == "list") {
    std::printf("chosen=%d\n", int(ShowList()));
  } else if (kind == "progress") {
    ShowProgress();
    std::printf("progress=closed\n");
  } else if (kind == "report" && args.size() > 1) {
    errors::ReportError(std::atoi(args[1].c_str()), args.size() > 2 ? args[2] : "");
  } else if (kind == "write-report" && args.size() > 2) {
    WriteAndReport(args[1], std::atoi(args[2].c_str()));
  } else {
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool with_main = !args.empty() && args[0] == "--main";
  if (with_main) args.erase(args.begin());
  if (args.empty()) return 2;
  support::FixSettingsFile();
  SetWindowsHookExA(WH_CALLWNDPROC, WatchDestroy, nullptr, GetCurrentThreadId());
  int rc;
  {
    ui::Form main("DriverForm");
    if (with_main) {
      main.SetCaption("Tallymate Box Driver");
      main.SetBounds({100, 100, 500, 300});
      main.Show();
      ui::ProcessMessages();
    }
    rc = Run(args);
  }
  for (const std::string& name : LeftProperties()) std::printf("left-property=%s\n", name.c_str());
  std::fflush(stdout);
  return rc;
}
