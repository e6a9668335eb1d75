// The selection list's entry points and process-wide state.
#include <memory>

#include "dialogs/VListBox.h"
#include "dialogs/vlist_box_form.h"
#include "support/settings_file.h"
#include "ui/application.h"

namespace dialogs {

uint8_t ListItemKind = 0;
std::string ChosenItemText;
std::string TypeAheadText;
bool MovedUp = false;
bool MouseClicked = false;

namespace {


// The items as a string list of their own (kinds 0 and 2), texts cut.
StringList CopyItems(uint16_t count, const ListItems& items, uint8_t kind) {
  StringList copy;
  copy.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    std::string text;
    if (kind == 2 && items.texts) text = items.texts[i];
    else if (kind != 2 && items.c_texts && items.c_texts[i]) text = items.c_texts[i];
    if (text.size() > kMaxItemText) text.resize(kMaxItemText);
    copy.push_back(std::move(text));
  }
  return copy;
}

}  // namespace

int32_t SelectFromList(uint16_t count, uint16_t initial_item, const std::string& what, const ListItems& items,
                       uint8_t position_code, int /*reserved*/, int16_t help_context) {
  static const StringList kNoItems;
  StringList copy;
  const StringList* list = &copy;
  if (ListItemKind == 1) list = items.string_list ? items.string_list : &kNoItems;
  else copy = CopyItems(count, items, ListItemKind);

  GetItemTextFn text_of = [list](int item, std::string& text) {
    size_t index = size_t(item - 1);
    text = item >= 1 && index < list->size() ? (*list)[index] : std::string();
  };
  int32_t result = RunListDialog(count, initial_item, 1, "Select " + what, "", text_of, {}, {}, position_code,
                                 help_context, false);
  ListItemKind = 0;
  return result;
}

int32_t RunListDialog(int count, int initial_item, int top_row, const std::string& caption,
                      const std::string& header, const GetItemTextFn& get_item_text,
                      const IsItemMarkedFn& is_item_marked, const ListKeyCommandFn& list_key_command,
                      uint8_t position_code, int16_t help_context, bool multi_select) {
  int32_t result;
  {
    TVListBoxForm form(support::GetViewFontSize(), {get_item_text, is_item_marked, list_key_command});
    ChosenItemText.clear();
    form.Prepare(count, initial_item, top_row, caption, header, position_code, help_context, multi_select);
    ui::ProcessMessages();
    form.ShowModal();
    result = form.result();
    if (result > 0) ChosenItemText = form.ItemText(result);
  }
  TypeAheadText.clear();
  return result;
}

}  // namespace dialogs
