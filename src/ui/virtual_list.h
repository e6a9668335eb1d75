// A virtual list: the control holds no texts. It knows how many rows there
// are and which row is current, and asks its owner, row by row as it paints,
// for the text, the colours and the selected state.
//
// Keys first go through the owner's command table: a key found there becomes
// a numbered user command and goes no further. Other navigation keys move the
// current row; a typed character goes to the owner's type-ahead search. Every
// change of the current row made by the user (mouse, keys, type-ahead) raises
// on_click.
//
// Rows are numbered from 0. An optional header row stands above the rows.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

// A key as it goes down: the key cap ('A'-'Z', '0'-'9', ' ') or one of the
// codes below, with the state of Shift.
struct KeyStroke {
  int key = 0;
  bool shift = false;
};

inline constexpr int kKeyEnter = 0x0D;
inline constexpr int kKeyUp = 0x201;
inline constexpr int kKeyDown = 0x202;
inline constexpr int kKeyPageUp = 0x203;
inline constexpr int kKeyPageDown = 0x204;
inline constexpr int kKeyHome = 0x205;
inline constexpr int kKeyEnd = 0x206;
// F1 to F12.
constexpr int FunctionKey(int n) { return 0x100 + n; }

// One entry of a command table: the key with its Shift state, and the user
// command it produces.
struct KeyCommand {
  KeyStroke stroke;
  int command = 0;
};

// Colours as Windows colour values (0x00BBGGRR).
struct RowColors {
  uint32_t text = 0;
  uint32_t background = 0;
};

// Colours of the system scheme a row may be painted in; each backend maps
// them to its own.
enum class SystemColor : uint32_t {
  kWindow = 0x80000005,
  kWindowText = 0x80000008,
  kHighlight = 0x8000000D,
  kHighlightText = 0x8000000E,
  kButtonFace = 0x8000000F,
  kButtonText = 0x80000012,
};
constexpr uint32_t ColorValue(SystemColor c) { return static_cast<uint32_t>(c); }

class VirtualList : public Control {
 public:
  VirtualList(Control* parent, std::string name);

  int row_count() const { return row_count_; }
  void SetRowCount(int count);
  int row_height() const { return row_height_; }
  void SetRowHeight(int height);

  // The current row (-1 when there are no rows) and the first visible row.
  // Set here, by the program, they raise no event.
  int item_index() const { return item_index_; }
  void SetItemIndex(int row);
  int top_index() const { return top_index_; }
  void SetTopIndex(int row);
  // Rows that fit below the header.
  int VisibleRows() const;

  const std::string& header() const { return header_; }
  void SetHeader(const std::string& text);
  bool multi_select() const { return multi_select_; }
  void SetMultiSelect(bool on);
  bool scroll_bars() const { return scroll_bars_; }
  void SetScrollBars(bool on);
  // The single tab stop of row texts, in pixels; 0 for none.
  int tab_stop() const { return tab_stop_; }
  void SetTabStop(int pixels);
  // Width the rows' texts need; the horizontal scroll range.
  int text_width() const { return text_width_; }
  void SetTextWidth(int pixels);

  std::vector<KeyCommand> commands;

  // The owner's answers for painting a row.
  std::function<std::string(int row)> on_get_item;
  std::function<void(int row, RowColors& colors)> on_get_item_color;
  std::function<void(int row, bool& selected)> on_is_selected;
  // Events.
  std::function<void(int command)> on_user_command;
  std::function<void(char typed, int& row)> on_char_to_item;
  std::function<void()> on_click;
  std::function<void()> on_double_click;
  std::function<void(bool left_button)> on_mouse_down;
  std::function<void()> on_enter;

  // What the backend asks when it paints a row: the owner's answers, or
  // plain defaults without an owner. A selected row (by default the current
  // one) starts in the highlight colours, others in the window's; the owner's
  // colour answer has the last word.
  std::string RowText(int row) const;
  RowColors RowColorsOf(int row) const;
  bool RowSelected(int row) const;

  // Asks for rows to be painted again.
  void InvalidateRow(int row);
  void InvalidateAll();

  // Input from the backend (or a test), as the user gives it. KeyDown is
  // true when the key was used (its character then goes nowhere).
  bool KeyDown(KeyStroke stroke);
  void Char(char typed);
  void MouseDown(int row, bool left_button);
  void DoubleClick();
  void FocusEntered();
  // The user scrolled with the scroll bar or the wheel.
  void NoteTopIndex(int row);

  // Rows the backend must paint again; emptied by the backend.
  std::vector<int> dirty_rows;
  bool all_dirty = false;

  bool CanFocus() const override { return true; }

 private:
  void MoveByUser(int row);
  void KeepCurrentVisible();

  int row_count_ = 0;
  int row_height_ = 13;
  int item_index_ = -1;
  int top_index_ = 0;
  std::string header_;
  bool multi_select_ = false;
  bool scroll_bars_ = false;
  int tab_stop_ = 0;
  int text_width_ = 0;
};

}  // namespace ui
