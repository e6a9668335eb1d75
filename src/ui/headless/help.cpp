// Headless help: F1 goes straight to the form, help requests are recorded.
#include "ui/help.h"

#include "ui/form.h"
#include "ui/headless/help_requests.h"

namespace ui {
namespace {
std::vector<headless::HelpRequest>& Requests() {
  static std::vector<headless::HelpRequest> requests;
  return requests;
}
}  // namespace

void PressHelpKey(Form& form) { form.KeyDown(Key::kF1); }

void OpenHelp(const Form& form, const std::string& help_file, int context) {
  Requests().push_back({form.name(), help_file, context});
}

int PointsToPixels(int points) { return points * 96 / 72; }

namespace headless {
const std::vector<HelpRequest>& HelpRequests() { return Requests(); }
void ResetHelpRequests() { Requests().clear(); }
}  // namespace headless

}  // namespace ui
