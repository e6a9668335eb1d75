// Labels: text that sizes the label.
#include "ui/label.h"

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

Label::Label(Control* parent, std::string name) : Control(ControlKind::kLabel, parent, std::move(name)) {}

void Label::SetAutoSize(bool on) {
  auto_size_ = on;
  FitText();
}

void Label::TextChanged() { FitText(); }

void Label::FitText() {
  if (!auto_size_) return;
  Size size = MeasureText(form()->font(), text());
  SetBounds({bounds().left, bounds().top, size.width, size.height});
}

}  // namespace ui
