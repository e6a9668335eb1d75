// The setup's own boxes (the platform's error box). In an unattended
// install no box is shown: each takes its default answer, OK, or Yes for a
// question (the box's first button, which Windows makes its default). When
// a log is open, every box and its answer is logged.
#pragma once
#include <string>

#include "ui/application.h"

namespace setup {

ui::BoxAnswer ShowSetupBox(const std::string& text, ui::ErrorBoxButtons buttons);

}  // namespace setup
