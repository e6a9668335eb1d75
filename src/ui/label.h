// A static text. A carriage return alone starts a new line. With auto-size
// on (the default) the label takes the size of its text in the form's font.
#pragma once
#include "ui/control.h"

namespace ui {

class Label : public Control {
 public:
  Label(Control* parent, std::string name);

  bool auto_size() const { return auto_size_; }
  void SetAutoSize(bool on);

 private:
  void TextChanged() override;
  void FitText();
  bool auto_size_ = true;
};

}  // namespace ui
