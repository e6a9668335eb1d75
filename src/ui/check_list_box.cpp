// Check list boxes: items, checks, selection, the user's click.
#include "ui/check_list_box.h"

#include <cassert>

#include "ui/backend.h"

namespace ui {

CheckListBox::CheckListBox(Control* parent, std::string name)
    : Control(ControlKind::kCheckListBox, parent, std::move(name)) {}

void CheckListBox::Clear() {
  items_.clear();
  item_index_ = -1;
  backend::Update(*this, Change::kItems);
}

int CheckListBox::Add(const std::string& text) {
  items_.push_back({text, false});
  backend::Update(*this, Change::kItems);
  return count() - 1;
}

const std::string& CheckListBox::item(int index) const {
  assert(index >= 0 && index < count());
  return items_[size_t(index)].text;
}

bool CheckListBox::checked(int index) const {
  assert(index >= 0 && index < count());
  return items_[size_t(index)].checked;
}

void CheckListBox::SetChecked(int index, bool checked) {
  assert(index >= 0 && index < count());
  items_[size_t(index)].checked = checked;
  backend::Update(*this, Change::kItems);
}

void CheckListBox::SetItemHeight(int height) {
  item_height_ = height;
  backend::Update(*this, Change::kItems);
}

void CheckListBox::SetItemIndex(int index) {
  item_index_ = index >= 0 && index < count() ? index : -1;
  backend::Update(*this, Change::kItems);
}

void CheckListBox::ClickItem(int index, bool toggle) {
  if (!Usable() || index < 0 || index >= count()) return;
  item_index_ = index;
  if (toggle) items_[size_t(index)].checked = !items_[size_t(index)].checked;
  backend::Update(*this, Change::kItems);
  if (on_click) on_click();
}

}  // namespace ui
