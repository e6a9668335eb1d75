// Test controls of headless help: every help topic the forms asked for.
// The headless screen has 96 pixels per inch.
#pragma once
#include <string>
#include <vector>

namespace ui::headless {

struct HelpRequest {
  std::string form;       // the asking form's name
  std::string help_file;
  int context = 0;
};

const std::vector<HelpRequest>& HelpRequests();
void ResetHelpRequests();

}  // namespace ui::headless
