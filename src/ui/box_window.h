// The window behind the suite's message boxes, as the backends show it: a
// fixed-size modal window with no title-bar buttons, one message label and
// a row of push buttons, placed and sized by its owner in pixels. The owner
// (dialogs::TYesNoBoxForm) decides the layout with the metrics given here;
// the backend only builds and runs the window.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ui {

struct BoxButton {
  std::string name;     // control name ("YesBut"), for probes and tests
  std::string caption;  // "&Yes": & marks the accelerator
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool is_default = false;  // pressed by Enter
  bool is_cancel = false;   // pressed by Escape
  int tab_order = 0;
};

struct BoxWindow {
  std::string title;
  // The outer window, frame and title bar included.
  int left = 0, top = 0, width = 0, height = 0;
  int client_height = 0;
  std::string font_name;
  int font_size = 0;  // points
  std::string help_file;
  int help_context = 0;  // F1 asks the help file for it when positive
  std::string message;
  int label_left = 0, label_top = 0, label_width = 0;
  std::vector<BoxButton> buttons;
};

// Called with the index of the button pressed (clicked, or by Enter or
// Escape); the window closes when it returns true.
using BoxClick = std::function<bool(int button)>;

// Shows the window modally until a click closes it.
void ShowBoxWindow(const BoxWindow& box, const BoxClick& on_click);

// Generates a press of the F1 key (key down and up, with its scan code);
// the box being shown turns it into a request for its help context.
void PressHelpKey();

struct TextExtent {
  int width = 0, height = 0;
};

// What the owner needs to lay a box out: the screen, the frame around the
// client area, and the pixel size of one line of text in the box's font.
struct BoxMetrics {
  int screen_width = 0, screen_height = 0;
  int frame_width = 0;   // outer width less client width
  int frame_height = 0;  // outer height less client height (title bar included)
  std::function<TextExtent(const std::string& line)> measure;
};

BoxMetrics CurrentBoxMetrics(const std::string& font_name, int font_size);

}  // namespace ui
