// Box messages written to a file as the boxes come up.
#include "common/box_recorder.h"

#include <cstdio>

#include "ui/control.h"
#include "ui/form.h"
#include "ui/headless/headless.h"

namespace testing_support {

BoxRecorder::BoxRecorder(const std::string& host_file) {
  ui::headless::OnModal([host_file](ui::Form& form) {
    std::string message;
    for (ui::Control* c : form.children())
      if (c->name() == "Label1") message = c->text();
    for (char& ch : message)
      if (ch == '\r') ch = '|';
    if (FILE* f = std::fopen(host_file.c_str(), "a")) {
      std::fprintf(f, "%s\n", message.c_str());
      std::fclose(f);
    }
    form.KeyDown(ui::Key::kEnter);
  });
}

BoxRecorder::~BoxRecorder() { ui::headless::OnModal({}); }

}  // namespace testing_support
