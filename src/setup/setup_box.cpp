// The setup's boxes, shown or answered by default.
#include "setup/setup_box.h"

#include "setup/install_log.h"
#include "setup/setup_state.h"

namespace setup {
namespace {

std::string AnswerText(ui::BoxAnswer answer) {
  switch (answer) {
    case ui::BoxAnswer::kOk: return "OK";
    case ui::BoxAnswer::kYes: return "Yes";
    case ui::BoxAnswer::kNo: return "No";
    case ui::BoxAnswer::kClosed: return "closed";
  }
  return "";
}

// The text on one line: each line break as " / ".
std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) line += c == '\r' ? std::string(" / ") : std::string(1, c);
  return line;
}

}  // namespace

ui::BoxAnswer ShowSetupBox(const std::string& text, ui::ErrorBoxButtons buttons) {
  if (Unattended) {
    ui::BoxAnswer answer = buttons == ui::ErrorBoxButtons::kOk ? ui::BoxAnswer::kOk : ui::BoxAnswer::kYes;
    LogLine("BOX " + OneLine(text) + ": " + AnswerText(answer) + " (the default answer; not shown)");
    return answer;
  }
  ui::BoxAnswer answer = ui::ShowErrorBox(text, buttons);
  LogLine("BOX " + OneLine(text) + ": " + AnswerText(answer));
  return answer;
}

}  // namespace setup
