// Placement and measuring rules of the suite's dialogs, shared by the message
// boxes and the selection list.
//
// The grid: the screen is cut into thirds each way; a window with position
// code 1 to 9 is centred on the centre of its cell and pushed back inside the
// screen. Codes 1, 4, 7 are the right-hand column, 2, 5, 8 the left-hand and
// 3, 6, 9 the middle one; 1-3 the top row, 4-6 the middle, 7-9 the bottom.
// Code 0 and codes above 9 take the left-hand column and the top row.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ui/geometry.h"

namespace dialogs {

// The position code of the grid's centre cell, where every box of the suite
// is shown.
inline constexpr uint8_t kCentrePosition = 6;

// Left (top) edge of a window of the width (height) on a screen of the size.
int GridLeft(int width, uint8_t code, int screen_width);
int GridTop(int height, uint8_t code, int screen_height);
// The same on the present screen.
int GridLeft(int width, uint8_t code);
int GridTop(int height, uint8_t code);

// Raised by MeasureLines: the widest line and the tallest line height met.
struct LineMetrics {
  int widest = 0;
  int line_height = 10;
};

// Counts the lines of the text (split at each carriage return; an empty text
// is one line, a trailing carriage return adds none) and raises the metrics
// by each non-empty line's pixel size.
int MeasureLines(const std::string& text, const std::function<ui::Size(const std::string&)>& measure,
                 LineMetrics& metrics);

}  // namespace dialogs
