// The wizard's status line as the setup units see it.
#include "setup/status_label.h"

#include <utility>

#include "ui/application.h"

namespace setup {
namespace {

Label1Sink& Sink() {
  static Label1Sink sink;
  return sink;
}

}  // namespace

void SetLabel1Sink(Label1Sink sink) { Sink() = std::move(sink); }

void SetLabel1(const std::string& text) {
  if (Sink()) Sink()(text);
}

void ShowCopying(const std::string& name) {
  SetLabel1(name.empty() ? std::string() : "Copying " + name);
  ui::ProcessMessages();
}

}  // namespace setup
