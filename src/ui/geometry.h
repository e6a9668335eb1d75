// Plain geometry of the UI layer: rectangles, sizes, anchors, fonts.
#pragma once
#include <string>

namespace ui {

struct Size {
  int width = 0;
  int height = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

// Sides of the parent a control keeps its distance to when the parent is
// resized. Left and top alone keep it in place; left and right stretch it.
enum Anchor : int {
  kAnchorLeft = 1,
  kAnchorTop = 2,
  kAnchorRight = 4,
  kAnchorBottom = 8,
  kAnchorAll = 15,
};

// A font by face name and character height in pixels (the height of the
// letters, not of the cell).
struct Font {
  std::string name = "MS Sans Serif";
  int height = 13;
};

}  // namespace ui
