// The virtual list: rows, current and top row, the owner's answers, and the
// user's keys and clicks.
#include "ui/virtual_list.h"

#include <algorithm>

#include "ui/backend.h"

namespace ui {

VirtualList::VirtualList(Control* parent, std::string name)
    : Control(ControlKind::kVirtualList, parent, std::move(name)) {}

void VirtualList::SetRowCount(int count) {
  row_count_ = std::max(count, 0);
  item_index_ = row_count_ == 0 ? -1 : std::clamp(item_index_, 0, row_count_ - 1);
  top_index_ = std::clamp(top_index_, 0, std::max(row_count_ - 1, 0));
  all_dirty = true;
  backend::Update(*this, Change::kItems);
}

void VirtualList::SetRowHeight(int height) {
  row_height_ = std::max(height, 1);
  backend::Update(*this, Change::kItems);
}

void VirtualList::SetItemIndex(int row) {
  item_index_ = row_count_ == 0 ? -1 : std::clamp(row, 0, row_count_ - 1);
  backend::Update(*this, Change::kItems);
}

void VirtualList::SetTopIndex(int row) {
  top_index_ = std::clamp(row, 0, std::max(row_count_ - 1, 0));
  backend::Update(*this, Change::kItems);
}

int VirtualList::VisibleRows() const {
  int header_height = header_.empty() ? 0 : row_height_;
  return std::max((height() - header_height) / row_height_, 1);
}

void VirtualList::SetHeader(const std::string& text) {
  header_ = text;
  backend::Update(*this, Change::kItems);
}

void VirtualList::SetMultiSelect(bool on) { multi_select_ = on; }

void VirtualList::SetScrollBars(bool on) {
  scroll_bars_ = on;
  backend::Update(*this, Change::kItems);
}

void VirtualList::SetTabStop(int pixels) {
  tab_stop_ = std::max(pixels, 0);
  all_dirty = true;
  backend::Update(*this, Change::kItems);
}

void VirtualList::SetTextWidth(int pixels) {
  text_width_ = std::max(pixels, 0);
  backend::Update(*this, Change::kItems);
}

std::string VirtualList::RowText(int row) const { return on_get_item ? on_get_item(row) : std::string(); }

RowColors VirtualList::RowColorsOf(int row) const {
  bool selected = RowSelected(row);
  RowColors colors{ColorValue(selected ? SystemColor::kHighlightText : SystemColor::kWindowText),
                   ColorValue(selected ? SystemColor::kHighlight : SystemColor::kWindow)};
  if (on_get_item_color) on_get_item_color(row, colors);
  return colors;
}

bool VirtualList::RowSelected(int row) const {
  bool selected = row == item_index_;
  if (on_is_selected) on_is_selected(row, selected);
  return selected;
}

void VirtualList::InvalidateRow(int row) {
  if (row < 0 || row >= row_count_) return;
  dirty_rows.push_back(row);
  backend::Update(*this, Change::kItems);
}

void VirtualList::InvalidateAll() {
  all_dirty = true;
  backend::Update(*this, Change::kItems);
}

bool VirtualList::KeyDown(KeyStroke stroke) {
  if (!Usable()) return false;
  for (const KeyCommand& entry : commands) {
    if (entry.stroke.key == stroke.key && entry.stroke.shift == stroke.shift) {
      if (on_user_command) on_user_command(entry.command);
      return true;
    }
  }
  if (row_count_ == 0) return false;
  int page = std::max(VisibleRows() - 1, 1);
  switch (stroke.key) {
    case kKeyUp: MoveByUser(item_index_ - 1); return true;
    case kKeyDown: MoveByUser(item_index_ + 1); return true;
    case kKeyPageUp: MoveByUser(item_index_ - page); return true;
    case kKeyPageDown: MoveByUser(item_index_ + page); return true;
    case kKeyHome: MoveByUser(0); return true;
    case kKeyEnd: MoveByUser(row_count_ - 1); return true;
    default: return false;
  }
}

void VirtualList::Char(char typed) {
  if (!Usable() || row_count_ == 0 || !on_char_to_item) return;
  int row = item_index_;
  on_char_to_item(typed, row);
  if (row != item_index_) MoveByUser(row);
}

void VirtualList::MouseDown(int row, bool left_button) {
  if (!Usable()) return;
  if (on_mouse_down) on_mouse_down(left_button);
  if (left_button && row >= 0 && row < row_count_) MoveByUser(row);
}

void VirtualList::DoubleClick() {
  if (Usable() && on_double_click) on_double_click();
}

void VirtualList::FocusEntered() {
  if (on_enter) on_enter();
}

void VirtualList::NoteTopIndex(int row) { top_index_ = std::clamp(row, 0, std::max(row_count_ - 1, 0)); }

void VirtualList::MoveByUser(int row) {
  int previous = item_index_;
  item_index_ = std::clamp(row, 0, row_count_ - 1);
  KeepCurrentVisible();
  if (previous >= 0) dirty_rows.push_back(previous);
  dirty_rows.push_back(item_index_);
  backend::Update(*this, Change::kItems);
  if (on_click) on_click();
}

void VirtualList::KeepCurrentVisible() {
  if (item_index_ < top_index_) top_index_ = item_index_;
  int visible = VisibleRows();
  if (item_index_ >= top_index_ + visible) top_index_ = item_index_ - visible + 1;
}

}  // namespace ui
