// The selection list as its callers meet it: the repair's two-item call and
// the ways it ends, the initial item, the items of each kind, sizing on and
// beyond the screen, and help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/box_placement.h"
#include "made_window.h"
#include "vlist_fixture.h"

namespace {

using dialogs::TVListBoxForm;
using testing_support::ListTest;

const std::string kWorking = "Working Data Base in C:\\WORK";
const std::string kLookup = "Lookup Data Base in  C:\\PLAYERS";

class RepairList : public ListTest {
 protected:
  int32_t Ask() {
    const std::string items[] = {kWorking, kLookup};
    dialogs::ListItemKind = 2;
    return dialogs::SelectFromList(2, 1, "Data Base to repair (reindex) ", items, 6, 0, 0);
  }
};

TEST_F(RepairList, ShowsBothDataBasesWithTheFirstCurrentInTheCentreCell) {
  OnShown([](TVListBoxForm& f) { f.Close(ui::kResultCancel); });
  Ask();
  EXPECT_EQ(seen_.caption, "Select Data Base to repair (reindex) ");
  EXPECT_EQ(seen_.row_count, 2);
  EXPECT_EQ(seen_.current, 0);
  EXPECT_EQ(seen_.top, 0);
  EXPECT_TRUE(seen_.list_focused);
  EXPECT_TRUE(seen_.ok_default);
  EXPECT_TRUE(seen_.cancel_is_cancel);
  EXPECT_FALSE(seen_.help_visible);
  EXPECT_EQ(seen_.tab_stop, 0);
  EXPECT_EQ(dialogs::ListItemKind, 0);
  // The caption (37 characters of 7 pixels, + 30) is the widest: list 299
  // wide, two rows of 16 + 4 high; window 307 wide, client 36 + 26 + 15.
  EXPECT_EQ(seen_.list.width, 299);
  EXPECT_EQ(seen_.list.height, 36);
  EXPECT_EQ(seen_.bounds.width, 307);
  EXPECT_EQ(seen_.client.height, 77);
  EXPECT_EQ(seen_.bounds.left, dialogs::GridLeft(307, 6, 1024));
  EXPECT_EQ(seen_.bounds.top, dialogs::GridTop(seen_.bounds.height, 6, 768));
  EXPECT_EQ(seen_.ok.top, seen_.bounds.height - 26 - 35);
  EXPECT_EQ(seen_.cancel.top, seen_.ok.top);
  EXPECT_EQ(seen_.ok.left, 8);
  EXPECT_EQ(seen_.cancel.left, 307 - 70 - 30);
}

TEST_F(RepairList, EveryWayOfEndingGivesItsResult) {
  struct Case {
    const char* how;
    std::function<void(TVListBoxForm&)> act;
    int32_t result;
    std::string chosen;
  };
  const Case cases[] = {
      {"OK button", [](TVListBoxForm& f) { f.OKButton.Click(); }, 1, kWorking},
      {"Enter", [](TVListBoxForm& f) { f.KeyDown(ui::Key::kEnter); }, 1, kWorking},
      {"F9", [](TVListBoxForm& f) { f.VListBox.KeyDown({ui::FunctionKey(9), false}); }, 1, kWorking},
      {"double click", [](TVListBoxForm& f) { f.VListBox.DoubleClick(); }, 1, kWorking},
      {"down, then Enter",
       [](TVListBoxForm& f) {
         f.VListBox.KeyDown({ui::kKeyDown, false});
         f.KeyDown(ui::Key::kEnter);
       },
       2, kLookup},
      {"click on the second row, then OK",
       [](TVListBoxForm& f) {
         f.VListBox.MouseDown(1, true);
         f.OKButton.Click();
       },
       2, kLookup},
      {"Cancel button", [](TVListBoxForm& f) { f.CanButton.Click(); }, 0, ""},
      {"Escape", [](TVListBoxForm& f) { f.KeyDown(ui::Key::kEscape); }, 0, ""},
      {"window closed", [](TVListBoxForm& f) { f.CloseRequested(); }, 0, ""},
      {"Space (no command of its own)", [](TVListBoxForm& f) { f.VListBox.KeyDown({' ', false}); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    dialogs::ChosenItemText = "left over from an earlier dialog";
    OnShown(c.act);
    EXPECT_EQ(Ask(), c.result);
    EXPECT_EQ(dialogs::ChosenItemText, c.chosen);
    EXPECT_EQ(dialogs::ListItemKind, 0);
  }
}

TEST_F(ListTest, InitialItemOutsideTheListStartsOnTheFirst) {
  struct Case {
    int initial;
    int row;
  };
  const Case cases[] = {{0, 0}, {4, 0}, {1, 0}, {3, 2}};
  const char* items[] = {"one", "two", "three"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    OnShown([](TVListBoxForm& f) { f.OKButton.Click(); });
    EXPECT_EQ(dialogs::SelectFromList(3, uint16_t(c.initial), "x", items, 6, 0, 0), c.row + 1);
    EXPECT_EQ(seen_.current, c.row);
    EXPECT_EQ(seen_.top, c.row);
  }
}

TEST_F(ListTest, ItemsOfEveryKindAreShownCutTo255Characters) {
  const std::string long_text(300, 'L');
  const char* c_texts[] = {"first", long_text.c_str()};
  const std::string texts[] = {"first", long_text};
  dialogs::StringList list = {"first", long_text};
  const dialogs::StringList before = list;
  struct Case {
    uint8_t kind;
    dialogs::ListItems items;
  };
  const Case cases[] = {{0, c_texts}, {1, &list}, {2, texts}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    std::string shown;
    OnShown([&](TVListBoxForm& f) {
      shown = f.VListBox.RowText(1);
      f.VListBox.MouseDown(1, true);
      f.OKButton.Click();
    });
    dialogs::ListItemKind = c.kind;
    EXPECT_EQ(dialogs::SelectFromList(2, 1, "x", c.items, 6, 0, 0), 2);
    EXPECT_EQ(shown, std::string(255, 'L'));
    EXPECT_EQ(dialogs::ChosenItemText, std::string(255, 'L'));
    EXPECT_EQ(dialogs::ListItemKind, 0);
  }
  // The caller's string list is used, not copied, cut or freed.
  EXPECT_EQ(list, before);
}

TEST_F(ListTest, AListWiderThanTheScreenGetsScrollBarsAndTheScreenWidth) {
  const std::string wide(200, 'W');  // 1400 pixels
  const std::string texts[] = {"short", wide};
  OnShown([](TVListBoxForm& f) { f.Close(ui::kResultCancel); });
  dialogs::ListItemKind = 2;
  dialogs::SelectFromList(2, 1, "x", texts, 6, 0, 0);
  EXPECT_TRUE(seen_.scroll_bars);
  EXPECT_EQ(seen_.list.width, 1024 - 10);
  // Two rows, the border and one row for the horizontal scroll bar.
  EXPECT_EQ(seen_.list.height, 2 * 16 + 4 + 16);
  EXPECT_EQ(seen_.bounds.width, 1024 - 2);
  EXPECT_EQ(seen_.bounds.left, 0);
}

TEST_F(ListTest, AListTallerThanTheScreenIsCutToWholeRows) {
  std::vector<std::string> texts(100, "row");
  OnShown([](TVListBoxForm& f) { f.Close(ui::kResultCancel); });
  dialogs::ListItemKind = 2;
  dialogs::SelectFromList(100, 1, "x", texts.data(), 6, 0, 0);
  EXPECT_FALSE(seen_.scroll_bars);
  EXPECT_EQ(seen_.list.height, (768 - 130) / 16 * 16 + 4);
  EXPECT_EQ(seen_.client.height, seen_.list.height + 26 + 15);
  EXPECT_GE(seen_.bounds.top, 0);
  EXPECT_LE(seen_.bounds.bottom(), 768);
}

TEST_F(ListTest, HelpContextShowsHelpAndF1AsksForTheTopic) {
  const char* items[] = {"one"};
  OnShown([](TVListBoxForm& f) {
    f.KeyDown(ui::Key::kF1);
    f.HelpBut.Click();
    f.CanButton.Click();
  });
  EXPECT_EQ(dialogs::SelectFromList(1, 1, "x", items, 6, 0, 67), 0);
  EXPECT_TRUE(seen_.help_visible);
  EXPECT_EQ(seen_.help.left, seen_.bounds.width - 60 - 14);
  EXPECT_EQ(seen_.cancel.left, (seen_.bounds.width - 70) / 2);
  EXPECT_EQ(seen_.help.top, seen_.ok.top);
  const auto& requests = ui::headless::HelpRequests();
  ASSERT_EQ(requests.size(), 2u);  // F1 and the button's generated F1
  for (const auto& r : requests) {
    EXPECT_EQ(r.help_file, "Tallymate.hlp");
    EXPECT_EQ(r.context, 67);
  }
}

TEST_F(ListTest, FontSizeComesFromTheSettingsFile) {
  testing_support::TempDrives::WriteFile(drives_.Host('C', "SUITE/PROG.INI"), "[Global]\r\nViewFontSize=15\r\n");
  const char* items[] = {"one"};
  int font_height = 0;
  OnShown([&](TVListBoxForm& f) { font_height = f.font().height; });
  dialogs::SelectFromList(1, 1, "x", items, 6, 0, 0);
  EXPECT_EQ(font_height, 20);
  // Rows are never lower than the font's lines (20 + 4 headless).
  EXPECT_EQ(seen_.row_height, 24);
}

// The list is a fixed dialog owned by the window active when it opens.
TEST_F(RepairList, WindowIsAFixedDialogOwnedByTheActiveWindow) {
  ui::Form main("MainForm");
  for (bool with_main : {false, true}) {
    SCOPED_TRACE(with_main ? "over the main form" : "alone");
    if (with_main) main.Show();
    OnShown([](TVListBoxForm& f) { f.Close(ui::kResultCancel); });
    Ask();
    ui::headless::MadeWindow made = testing_support::LastWindowOf("VListBoxForm");
    testing_support::ExpectFixedDialog(made.style);
    EXPECT_EQ(made.owner, with_main ? "MainForm" : "");
  }
}

}  // namespace
