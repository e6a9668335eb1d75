// Progress bars: range and position, kept in step with the peer.
#include "ui/progress_bar.h"

#include <algorithm>

#include "ui/backend.h"

namespace ui {

ProgressBar::ProgressBar(Control* parent, std::string name)
    : Control(ControlKind::kProgressBar, parent, std::move(name)) {}

void ProgressBar::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  position_ = std::clamp(position_, minimum_, maximum_);
  backend::Update(*this, Change::kItems);
}

void ProgressBar::SetPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  backend::Update(*this, Change::kItems);
}

void ProgressBar::SetSmooth(bool on) {
  smooth_ = on;
  backend::Update(*this, Change::kItems);
}

}  // namespace ui
