// A progress bar: a position within a range, drawn as a filled part of the
// bar (smooth: one solid band rather than blocks).
#pragma once
#include "ui/control.h"

namespace ui {

class ProgressBar : public Control {
 public:
  ProgressBar(Control* parent, std::string name);

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  // Sets the range; the position is kept within it.
  void SetRange(int minimum, int maximum);
  int position() const { return position_; }
  void SetPosition(int position);
  int step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  bool smooth() const { return smooth_; }
  void SetSmooth(bool on);

 private:
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  int step_ = 10;
  bool smooth_ = false;
};

}  // namespace ui
