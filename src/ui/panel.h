// A panel: a raised-edge area that holds other controls.
#pragma once
#include "ui/control.h"

namespace ui {

class Panel : public Control {
 public:
  Panel(Control* parent, std::string name) : Control(ControlKind::kPanel, parent, std::move(name)) {}
};

}  // namespace ui
