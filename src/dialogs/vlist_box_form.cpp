// TVListBoxForm: controls, sizing and placement, and the event handlers.
#include "dialogs/vlist_box_form.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/box_placement.h"
#include "dialogs/vlist_commands.h"
#include "dialogs/vlist_type_ahead.h"
#include "ui/application.h"
#include "ui/help.h"

namespace dialogs {
namespace {

constexpr int kDesignedRowHeight = 13;
constexpr int kMinimumWidth = 200;
constexpr int kWidestPlainRow = 5000;
// Room left below a list cut to the screen: caption, buttons and borders.
constexpr int kScreenReserve = 130;
// The tab stop before the texts, in quarters of the average character width.
constexpr int kTabStopQuarters = 10;
constexpr char kAverageSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr uint32_t kPureRed = 0x0000FF;

void Design(ui::Button& button, const char* caption, ui::Rect bounds) {
  button.SetCaption(caption);
  button.SetBounds(bounds);
}

}  // namespace

TVListBoxForm::TVListBoxForm(int font_points, ListCallbacks callbacks)
    : Form("VListBoxForm", ui::FormStyle::kDialog), callbacks_(std::move(callbacks)) {
  SetFont({"MS Sans Serif", ui::PointsToPixels(font_points)});
  SetClientSize(330, 334);
  Design(OKButton, "&OK", {10, 250, 60, 26});
  Design(CanButton, "&Cancel", {122, 250, 70, 26});
  Design(HelpBut, "&Help", {232, 256, 60, 26});
  VListBox.SetBounds({0, 0, 268, 238});
  int line_height = ui::MeasureText(font(), "Wg").height;
  VListBox.SetRowHeight(std::max(kDesignedRowHeight, line_height));
  VListBox.commands = ListCommandTable();
  SetTabOrder({&VListBox, &OKButton, &CanButton, &HelpBut});
  CanButton.SetCancel(true);

  OKButton.on_click = [this] { Acceptit(); };
  CanButton.on_click = [this] { Cancelit(); };
  HelpBut.on_click = [this] { DoHelp(); };
  VListBox.on_get_item = [this](int row) { return VGetItem(row); };
  VListBox.on_get_item_color = [this](int row, ui::RowColors& colors) { VGetItemColor(row, colors); };
  VListBox.on_is_selected = [this](int row, bool& selected) { VSelect(row, selected); };
  VListBox.on_user_command = [this](int command) { VTestSelect(command); };
  VListBox.on_char_to_item = [this](char typed, int& row) { CharToItem(typed, row); };
  VListBox.on_click = [this] { VOnClick(); };
  VListBox.on_double_click = [this] { Acceptit(); };
  VListBox.on_mouse_down = [this](bool left_button) { VMouseDown(left_button); };
  VListBox.on_enter = [this] { Afterenter(); };
  on_key = [this](ui::Key key) { return BoxKeyDown(key); };
  on_close = [this] { CloseClick(); };
}

void TVListBoxForm::Prepare(int count, int initial_item, int top_row, const std::string& caption,
                            const std::string& header, uint8_t position_code, int16_t help_context,
                            bool multi_select) {
  SetCaption(caption);
  int widest = std::max(kMinimumWidth, TextWidth(caption) + 30);
  int current = initial_item > count || initial_item < 1 ? 1 : initial_item;

  VListBox.SetHeader(header);
  VListBox.SetMultiSelect(multi_select);
  OKButton.SetDefault(!multi_select);
  VListBox.SetRowCount(count);
  if (top_row > 0) VListBox.SetTopIndex(top_row - 1);

  int tab_stop = 0;
  if (callbacks_.is_item_marked) {
    int average = TextWidth(kAverageSample) / int(sizeof kAverageSample - 1);
    tab_stop = kTabStopQuarters * (average / 4);
  }
  VListBox.SetTabStop(tab_stop);
  for (int item = 1; item <= count; ++item) widest = std::max(widest, ItemWidth(item, tab_stop));
  if (!header.empty()) widest = std::max(widest, ExpandedWidth(header, tab_stop) + 30);
  VListBox.SetTextWidth(widest);

  VListBox.SetItemIndex(current - 1);
  VListBox.SetTopIndex(current - 1);
  OKButton.SetEnabled(true);
  last_row_ = VListBox.item_index();
  MovedUp = false;
  MouseClicked = false;

  help_context_ = help_context;
  HelpBut.SetVisible(help_context > 0);
  SizeAndPlace(widest, position_code);
}

void TVListBoxForm::SizeAndPlace(int widest, uint8_t position_code) {
  ui::Size screen = ui::ScreenSize();
  int row_height = VListBox.row_height();
  int header_height = VListBox.header().empty() ? 0 : row_height;
  int list_width = widest + 10;
  bool scroll_bars = screen.width < list_width + 10;
  if (scroll_bars) {
    list_width = screen.width - 10;
    header_height += row_height;
  }
  VListBox.SetScrollBars(scroll_bars);
  int list_height = VListBox.row_count() * row_height + 4 + header_height;
  if (screen.height < list_height + kScreenReserve)
    list_height = ((screen.height - kScreenReserve) / row_height) * row_height + 4;
  VListBox.SetBounds({0, 0, list_width, list_height});

  SetWidth(list_width + 8);
  SetClientSize(ClientSize().width, list_height + OKButton.height() + 15);
  SetBounds({GridLeft(width(), position_code), GridTop(height(), position_code), width(), height()});

  int button_top = height() - OKButton.height() - 35;
  for (ui::Button* b : {&OKButton, &CanButton, &HelpBut}) b->SetTop(button_top);
  OKButton.SetLeft(8);
  if (HelpBut.visible()) {
    HelpBut.SetLeft(width() - HelpBut.width() - 14);
    CanButton.SetLeft((width() - CanButton.width()) / 2);
  } else {
    CanButton.SetLeft(width() - CanButton.width() - 30);
  }
}

std::string TVListBoxForm::ItemText(int item) const {
  std::string text;
  if (callbacks_.get_item_text) callbacks_.get_item_text(item, text);
  if (text.size() > kMaxItemText) text.resize(kMaxItemText);
  return text;
}

int TVListBoxForm::TextWidth(const std::string& text) const { return ui::MeasureText(font(), text).width; }

int TVListBoxForm::ExpandedWidth(const std::string& text, int tab_stop) const {
  if (tab_stop <= 0) return TextWidth(text);
  int x = 0;
  size_t start = 0;
  for (size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start)) {
    x += TextWidth(text.substr(start, tab - start));
    x = (x / tab_stop + 1) * tab_stop;
    start = tab + 1;
  }
  return x + TextWidth(text.substr(start));
}

int TVListBoxForm::ItemWidth(int item, int tab_stop) const {
  std::string text = ItemText(item);
  if (tab_stop <= 0) return TextWidth(text) + 30;
  int expanded = ExpandedWidth(text, tab_stop) + 30;
  return expanded > kWidestPlainRow ? TextWidth(text) + 30 : expanded;
}

bool TVListBoxForm::Marked(int row) const {
  bool marked = false;
  if (callbacks_.is_item_marked) callbacks_.is_item_marked(row + 1, marked);
  return marked;
}

std::string TVListBoxForm::VGetItem(int row) const {
  std::string text = ItemText(row + 1);
  if (!callbacks_.is_item_marked) return text;
  return (Marked(row) ? ">\t" : "\t") + text;
}

void TVListBoxForm::VGetItemColor(int row, ui::RowColors& colors) const {
  bool current = row == VListBox.item_index();
  using ui::ColorValue;
  using ui::SystemColor;
  if (callbacks_.is_item_marked && Marked(row)) {
    colors = {kPureRed, ColorValue(current ? SystemColor::kWindowText : SystemColor::kWindow)};
  } else if (current) {
    colors = {ColorValue(SystemColor::kWindow), ColorValue(SystemColor::kWindowText)};
  } else {
    colors = {ColorValue(SystemColor::kWindowText), ColorValue(SystemColor::kWindow)};
  }
}

void TVListBoxForm::VSelect(int row, bool& selected) const {
  if (callbacks_.is_item_marked) selected = Marked(row);
}

void TVListBoxForm::VTestSelect(int command) {
  int key_code = KeyCodeOfCommand(command);
  if (callbacks_.list_key_command) {
    int action = callbacks_.list_key_command(key_code, CurrentItem());
    switch (std::abs(action)) {
      case 1: VListBox.InvalidateRow(VListBox.item_index()); break;
      case 2: VListBox.InvalidateAll(); break;
      case 3: Choose(CurrentItem()); break;
      case 4: Choose(-CurrentItem()); break;
      default: break;
    }
    int row = VListBox.item_index();
    if (action < 0 && !MouseClicked) {
      if (MovedUp && row > 0) MoveCurrentRow(row - 1);
      else if (row < VListBox.row_count() - 1) MoveCurrentRow(row + 1);
    }
  } else if (key_code == 9) {
    Choose(CurrentItem());
  }
  MouseClicked = false;
}

void TVListBoxForm::MoveCurrentRow(int row) {
  VListBox.InvalidateRow(VListBox.item_index());
  VListBox.SetItemIndex(row);
  if (row < VListBox.top_index()) VListBox.SetTopIndex(row);
  else if (row >= VListBox.top_index() + VListBox.VisibleRows()) VListBox.SetTopIndex(row - VListBox.VisibleRows() + 1);
  VListBox.InvalidateRow(row);
}

void TVListBoxForm::Choose(int32_t value) {
  accepting_ = true;
  result_ = value < 0 ? value : CurrentItem();
  Close(ui::kResultOk);
}

void TVListBoxForm::VOnClick() {
  OKButton.SetEnabled(true);
  int current = VListBox.item_index();
  int last = VListBox.row_count() - 1;
  if (current != last_row_) {
    if (last_row_ == 0 && current == last) MovedUp = true;
    else if (last_row_ == last && current == 0) MovedUp = false;
    else MovedUp = current < last_row_;
  }
  last_row_ = current;
  if (MouseClicked) VTestSelect(kCommandSpace);
}

void TVListBoxForm::VMouseDown(bool left_button) {
  if (left_button) MouseClicked = true;
}

void TVListBoxForm::CharToItem(char typed, int& row) {
  row = TypeAheadSearch(typed, row, VListBox.row_count(), [this](int r) { return ItemText(r + 1); }, TypeAheadText);
}

void TVListBoxForm::Afterenter() {
  int below_top = VListBox.item_index() - VListBox.top_index();
  if (below_top > VListBox.height() / VListBox.row_height() - 2)
    VListBox.SetTopIndex(VListBox.top_index() + below_top - 3);
}

void TVListBoxForm::Acceptit() {
  accepting_ = true;
  VTestSelect(kCommandF9);
}

void TVListBoxForm::Cancelit() {
  result_ = 0;
  Close(ui::kResultCancel);
}

void TVListBoxForm::CloseClick() {
  if (!accepting_) result_ = 0;
  Close(ui::kResultCancel);
}

void TVListBoxForm::DoHelp() {
  if (help_context_ > 0) ui::PressHelpKey(*this);
}

bool TVListBoxForm::BoxKeyDown(ui::Key key) {
  if (key == ui::Key::kF1) {
    if (help_context_ > 0) ui::OpenHelp(*this, help_file_, help_context_);
    return true;
  }
  if (key != ui::Key::kEnter || !callbacks_.list_key_command || !VListBox.Focused()) return false;
  VTestSelect(kCommandSpace);
  return true;
}

}  // namespace dialogs
