// A list of items, each with a two-state check box. A click on an item's
// check box (or Space on the selected item) toggles it; any click in the
// list then raises on_click.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

class CheckListBox : public Control {
 public:
  CheckListBox(Control* parent, std::string name);

  void Clear();
  int Add(const std::string& text);  // the new item's index
  int count() const { return int(items_.size()); }
  const std::string& item(int index) const;
  bool checked(int index) const;
  void SetChecked(int index, bool checked);

  int item_height() const { return item_height_; }
  void SetItemHeight(int height);
  // The selected item, or -1.
  int item_index() const { return item_index_; }
  void SetItemIndex(int index);

  std::function<void()> on_click;
  // A user's click on an item: selects it, toggles its check when toggle is
  // set, then raises on_click. Nothing happens unless the list is usable.
  void ClickItem(int index, bool toggle);

  bool CanFocus() const override { return true; }

 private:
  struct Item {
    std::string text;
    bool checked = false;
  };
  std::vector<Item> items_;
  int item_height_ = 16;
  int item_index_ = -1;
};

}  // namespace ui
