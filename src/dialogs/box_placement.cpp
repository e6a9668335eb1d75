// Grid placement and line measuring of the suite's dialogs.
#include "dialogs/box_placement.h"

#include <algorithm>

#include "ui/application.h"

namespace dialogs {
namespace {

// Cell offsets in thirds of the screen, indexed by position code 0-9.
constexpr int kColumnThirds[10] = {0, 2, 0, 1, 2, 0, 1, 2, 0, 1};
constexpr int kRowThirds[10] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};

int Place(int extent, int thirds, int screen) {
  int third = screen / 3;
  int edge = third / 2 + thirds * third - extent / 2;
  if (edge + extent > screen) edge = screen - extent;
  return std::max(edge, 0);
}

}  // namespace

int GridLeft(int width, uint8_t code, int screen_width) {
  return Place(width, code > 9 ? 0 : kColumnThirds[code], screen_width);
}

int GridTop(int height, uint8_t code, int screen_height) {
  return Place(height, code > 9 ? 0 : kRowThirds[code], screen_height);
}

int GridLeft(int width, uint8_t code) { return GridLeft(width, code, ui::ScreenSize().width); }
int GridTop(int height, uint8_t code) { return GridTop(height, code, ui::ScreenSize().height); }

int MeasureLines(const std::string& text, const std::function<ui::Size(const std::string&)>& measure,
                 LineMetrics& metrics) {
  int lines = 0;
  std::string rest = text;
  do {
    size_t cr = rest.find('\r');
    std::string line = rest.substr(0, cr);
    rest = cr == std::string::npos ? "" : rest.substr(cr + 1);
    if (!line.empty()) {
      ui::Size extent = measure(line);
      metrics.widest = std::max(metrics.widest, extent.width);
      metrics.line_height = std::max(metrics.line_height, extent.height);
    }
    ++lines;
  } while (!rest.empty());
  return lines;
}

}  // namespace dialogs
