// The selection list's keyboard and mouse: type-ahead, the command table
// and the caller's key command with its actions and row moves, the
// direction of the last move, and marked items.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/vlist_type_ahead.h"
#include "vlist_fixture.h"

namespace {

using dialogs::TVListBoxForm;
using testing_support::ListTest;

// Runs the general dialog over the texts with the callbacks given.
class KeyList : public ListTest {
 protected:
  int32_t Run(int initial, const dialogs::IsItemMarkedFn& marked = {},
              const dialogs::ListKeyCommandFn& command = {}) {
    auto text_of = [this](int item, std::string& text) { text = texts_[size_t(item - 1)]; };
    return dialogs::RunListDialog(int(texts_.size()), initial, 1, "Pick", "", text_of, marked, command, 6, 0, false);
  }

  std::vector<std::string> texts_;
};

TEST(TypeAheadMatch, SkipsLeadingBlanksAndIgnoresCase) {
  struct Case {
    const char* text;
    const char* search;
    bool matches;
  };
  const Case cases[] = {
      {"Alpha", "A", true},   {"Alpha", "AL", true},   {" beta", "B", true}, {"\t beta", "BE", true},
      {" beta", "BZ", false}, {"Al", "ALP", false},    {"   ", "A", false},   {"", "A", false},
      {"*star", "*", true},   {" \x7f" "abc", "A", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.search);
    EXPECT_EQ(dialogs::TypeAheadMatches(c.text, c.search), c.matches);
  }
}

TEST_F(KeyList, TypeAheadFindsTheNextRowAndStartsAgainWhenNothingMatches) {
  struct Step {
    char typed;
    int row;
    const char* search;
  };
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"leading blank and case", {"Alpha", " beta", "Gamma"}, {{'b', 1, "B"}, {'z', 1, ""}}},
      {"first letter keeps, again moves on",
       {"Apple", "Banana", "Avocado"},
       {{'a', 0, "A"}, {'a', 2, "A"}, {'a', 0, "A"}}},
      {"letters add up", {"Bear", "Bee", "Beetle"}, {{'b', 0, "B"}, {'e', 0, "BE"}, {'e', 1, "BEE"}, {'t', 2, "BEET"}}},
      {"search wraps round", {"Cat", "Dog", "Cow"}, {{'d', 1, "D"}, {'c', 2, "C"}, {'c', 0, "C"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    texts_ = c.texts;
    std::vector<std::pair<int, std::string>> after;
    OnShown([&](TVListBoxForm& f) {
      for (const Step& s : c.steps) {
        f.VListBox.Char(s.typed);
        after.emplace_back(f.VListBox.item_index(), dialogs::TypeAheadText);
      }
    });
    Run(1);
    ASSERT_EQ(after.size(), c.steps.size());
    for (size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(after[i].first, c.steps[i].row);
      EXPECT_EQ(after[i].second, c.steps[i].search);
    }
    EXPECT_EQ(dialogs::TypeAheadText, "");  // emptied when the dialog closed
  }
}

TEST_F(KeyList, TypeAheadMatchesTheItemTextNotTheMarkerColumn) {
  texts_ = {"Alpha", "Gamma", "Delta"};
  int row = -1;
  OnShown([&](TVListBoxForm& f) {
    f.VListBox.Char('g');
    row = f.VListBox.item_index();
  });
  Run(1, [](int, bool& marked) { marked = true; });
  EXPECT_EQ(row, 1);
}

TEST_F(KeyList, CommandKeysReachTheKeyCommandAsTheirCodes) {
  struct Case {
    ui::KeyStroke stroke;
    int code;
  };
  const Case cases[] = {
      {{' ', false}, 32},  {{ui::FunctionKey(8), false}, 8}, {{ui::FunctionKey(9), false}, 9},
      {{'D', false}, 68},  {{'R', false}, 82},               {{'X', false}, 88},
      {{'8', true}, 42},   {{'8', false}, 42},               {{ui::FunctionKey(2), false}, 2},
      {{ui::FunctionKey(3), false}, 3}, {{ui::FunctionKey(7), false}, 7}, {{'P', false}, 0},
      {{'F', false}, 0},   {{ui::FunctionKey(7), true}, 17},
  };
  texts_ = {"one", "two"};
  std::vector<std::pair<int, int>> calls;
  std::vector<bool> used;
  bool shift_d_used = true;
  OnShown([&](TVListBoxForm& f) {
    for (const Case& c : cases) used.push_back(f.VListBox.KeyDown(c.stroke));
    shift_d_used = f.VListBox.KeyDown({'D', true});  // not a command: a letter for type-ahead
  });
  Run(2, {}, [&](int code, int item) {
    calls.emplace_back(code, item);
    return 0;
  });
  ASSERT_EQ(calls.size(), std::size(cases));
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].first, cases[i].code);
    EXPECT_EQ(calls[i].second, 2);
    EXPECT_TRUE(used[i]);
  }
  EXPECT_FALSE(shift_d_used);
}

TEST_F(KeyList, ActionsOfTheKeyCommand) {
  struct Case {
    int action;
    int32_t result;
  };
  const Case cases[] = {{3, 2}, {-3, 2}, {4, -2}, {-4, -2}, {0, 0}, {7, 0}};
  texts_ = {"one", "two", "three"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    OnShown([](TVListBoxForm& f) { f.VListBox.KeyDown({'X', false}); });
    EXPECT_EQ(Run(2, {}, [&](int, int) { return c.action; }), c.result);
    EXPECT_EQ(dialogs::ChosenItemText, c.result > 0 ? "two" : "");
  }
}

TEST_F(KeyList, RepaintActions) {
  texts_ = {"one", "two", "three"};
  std::vector<int> rows_after_one;
  bool all_after_two = false;
  OnShown([&](TVListBoxForm& f) {
    f.VListBox.dirty_rows.clear();
    f.VListBox.all_dirty = false;
    f.VListBox.KeyDown({'R', false});
    rows_after_one = f.VListBox.dirty_rows;
    f.VListBox.KeyDown({'D', false});
    all_after_two = f.VListBox.all_dirty;
  });
  Run(2, {}, [](int code, int) { return code == 'R' ? 1 : 2; });
  EXPECT_EQ(rows_after_one, std::vector<int>{1});
  EXPECT_TRUE(all_after_two);
}

TEST_F(KeyList, NegativeActionMovesTheRowOnInTheDirectionOfTheLastMove) {
  texts_ = {"a", "b", "c", "d"};
  std::vector<int> rows;
  std::vector<std::pair<int, int>> calls;
  OnShown([&](TVListBoxForm& f) {
    auto space = [&] {
      f.VListBox.KeyDown({' ', false});
      rows.push_back(f.VListBox.item_index());
    };
    f.VListBox.KeyDown({ui::kKeyUp, false});  // row 2 to 1: the last move went up
    rows.push_back(f.VListBox.item_index());
    space();  // up to row 0
    space();  // on the first row: down instead
    f.VListBox.KeyDown({ui::kKeyEnd, false});  // a move down
    space();  // on the last row: stays
    f.KeyDown(ui::Key::kEnter);  // Enter is Space here, not OK
    rows.push_back(f.VListBox.item_index());
  });
  int32_t result = Run(3, {}, [&](int code, int item) {
    calls.emplace_back(code, item);
    return -1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rows, (std::vector<int>{1, 0, 1, 3, 3}));
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{32, 2}, {32, 1}, {32, 4}, {32, 4}}));
}

TEST_F(KeyList, LeftClickIsHandledLikeSpaceButLeavesTheRow) {
  texts_ = {"a", "b", "c", "d"};
  std::vector<std::pair<int, int>> calls;
  int row_after_click = -1, row_after_right = -1;
  bool clicked_after = true;
  OnShown([&](TVListBoxForm& f) {
    f.VListBox.MouseDown(2, true);
    row_after_click = f.VListBox.item_index();
    clicked_after = dialogs::MouseClicked;
    f.VListBox.MouseDown(0, false);  // the right button neither moves nor commands
    row_after_right = f.VListBox.item_index();
  });
  Run(1, {}, [&](int code, int item) {
    calls.emplace_back(code, item);
    return -1;
  });
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{32, 3}}));
  EXPECT_EQ(row_after_click, 2);
  EXPECT_EQ(row_after_right, 2);
  EXPECT_FALSE(clicked_after);
}

TEST_F(KeyList, DirectionOfTheLastMoveWrapsAtTheEnds) {
  struct Case {
    int from, key;
    bool moved_up;
  };
  // From the first row to the last counts as up, from the last to the first
  // as down; otherwise the direction of the move.
  const Case cases[] = {{1, ui::kKeyEnd, true},  {4, ui::kKeyHome, false}, {3, ui::kKeyUp, true},
                        {2, ui::kKeyDown, false}, {1, ui::kKeyUp, false}};
  texts_ = {"a", "b", "c", "d"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    bool moved_up = !c.moved_up;
    OnShown([&](TVListBoxForm& f) {
      f.VListBox.KeyDown({c.key, false});
      moved_up = dialogs::MovedUp;
    });
    Run(c.from);
    EXPECT_EQ(moved_up, c.moved_up);
  }
}

TEST_F(KeyList, MarkedItemsStandBehindTheMarkerInRedAndCountAsSelected) {
  texts_ = {"Alpha", "beta", "Gamma"};
  using ui::ColorValue;
  using ui::SystemColor;
  std::vector<std::string> shown;
  std::vector<ui::RowColors> colors;
  std::vector<bool> selected;
  int tab_stop = 0;
  OnShown([&](TVListBoxForm& f) {
    for (int row = 0; row < 3; ++row) {
      shown.push_back(f.VListBox.RowText(row));
      colors.push_back(f.VListBox.RowColorsOf(row));
      selected.push_back(f.VListBox.RowSelected(row));
    }
    tab_stop = f.VListBox.tab_stop();
  });
  Run(1, [](int item, bool& marked) { marked = item >= 2; });
  EXPECT_EQ(shown, (std::vector<std::string>{"\tAlpha", ">\tbeta", ">\tGamma"}));
  EXPECT_EQ(selected, (std::vector<bool>{false, true, true}));
  // The current row in inverse; marked rows red on the window colour.
  EXPECT_EQ(colors[0].text, ColorValue(SystemColor::kWindow));
  EXPECT_EQ(colors[0].background, ColorValue(SystemColor::kWindowText));
  EXPECT_EQ(colors[1].text, 0x0000FFu);
  EXPECT_EQ(colors[1].background, ColorValue(SystemColor::kWindow));
  // 10 quarters of the 7-pixel average character, in whole quarters.
  EXPECT_EQ(tab_stop, 10);
}

TEST_F(KeyList, WithoutMarksRowsShowTheirTextAloneAndOnlyTheCurrentIsInverse) {
  texts_ = {"Alpha", "beta"};
  std::string shown;
  ui::RowColors other;
  OnShown([&](TVListBoxForm& f) {
    shown = f.VListBox.RowText(1);
    other = f.VListBox.RowColorsOf(1);
  });
  Run(1);
  EXPECT_EQ(shown, "beta");
  EXPECT_EQ(other.text, ui::ColorValue(ui::SystemColor::kWindowText));
  EXPECT_EQ(other.background, ui::ColorValue(ui::SystemColor::kWindow));
}

}  // namespace

namespace {

TEST_F(KeyList, EnteringTheListScrollsAFarCurrentRowIntoView) {
  // 100 rows cut to 39 visible; the current row 49 stands 49 rows below a
  // top row of 0, more than 39 - 2: the list scrolls down by 49 - 3.
  texts_.assign(100, "row");
  int top_after = -1, top_near = -1;
  OnShown([&](TVListBoxForm& f) {
    f.VListBox.NoteTopIndex(0);
    f.VListBox.FocusEntered();
    top_after = f.VListBox.top_index();
    f.VListBox.NoteTopIndex(40);
    f.VListBox.FocusEntered();
    top_near = f.VListBox.top_index();
  });
  Run(50);
  EXPECT_EQ(top_after, 46);
  EXPECT_EQ(top_near, 40);
}

}  // namespace
