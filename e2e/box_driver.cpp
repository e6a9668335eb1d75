// box_driver: shows the suite's message boxes on the real Win32 backend for
// the end-to-end tests, and prints what they answered.
//
//   box_driver ok MESSAGE              OkBox, position 6, no help
//   box_driver beep-ok MESSAGE         BeepOkBox
//   box_driver ok-cancel MESSAGE       OkCancelBox
//   box_driver yes-no MESSAGE [HELP]   YesNoBox, Yes the default, recorder on
//   box_driver no-yes MESSAGE          YesNoBox, No the default, recorder on
//   box_driver ok-cancel-twice         two OkCancelBoxes, one after the other
//   box_driver report CODE [FILE]      ReportError (ends the process)
//
// In MESSAGE a "|" stands for a line break (a carriage return). Prints one
// line per box: "answer=A cancelled=C yes-flag=Y cancel-flag=F", and for a
// recorded answer "recorded=TEXT".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/YesNoBoxU.h"
#include "errors/error_handler.h"
#include "support/settings_file.h"

namespace {

std::string Message(int argc, char** argv) {
  std::string text = argc > 2 ? argv[2] : "";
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  support::FixSettingsFile();
  std::string kind = argv[1];
  std::string message = Message(argc, argv);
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
    int16_t help = argc > 3 ? int16_t(std::atoi(argv[3])) : 0;
    bool answer = dialogs::YesNoBox(cancelled, kind == "yes-no", message, help, 6, Recorder);
    Print(answer, cancelled);
  } else if (kind == "ok-cancel-twice") {
    for (const char* text : {"First question", "Second question"}) {
      cancelled = dialogs::OkCancelBox(text, 6);
      Print(!cancelled, cancelled);
    }
  } else if (kind == "report") {
    errors::ReportError(std::atoi(argv[2]), argc > 3 ? argv[3] : "");
  } else {
    return 2;
  }
  return 0;
}
