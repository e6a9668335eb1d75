// Sizing and placing the message boxes: grid cells, line measuring, and the
// layout of TYesNoBoxForm against the headless metrics (1024 x 768 screen,
// frame 8 x 31, 9-point text 7 pixels per character and 16 per line).
#include <gtest/gtest.h>

#include "dialogs/box_placement.h"
#include "dialogs/yes_no_box_form.h"
#include "box_fixture.h"

namespace {

using testing_support::BoxTest;

TEST(GridPlacement, CellsOfA1024By768Screen) {
  struct Case {
    int width, height;
    uint8_t code;
    int left, top;
  };
  const Case cases[] = {
      {277, 140, 6, 373, 314},  // centre cell
      {277, 140, 1, 714, 58},   // right-hand column, top row
      {277, 140, 8, 32, 570},   // left-hand column, bottom row
      {277, 140, 0, 32, 58},    // code 0 takes the first cell
      {277, 140, 10, 32, 58},   // codes above 9 behave like 0
      {277, 140, 9, 373, 570},
      {277, 140, 4, 714, 314},
      {400, 300, 7, 624, 468},  // pushed back to end at the right and bottom edges
      {1100, 900, 6, 0, 0},     // wider and taller than the screen
      {1100, 140, 2, 0, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " code " << int(c.code));
    EXPECT_EQ(dialogs::GridLeft(c.width, c.code, 1024), c.left);
    EXPECT_EQ(dialogs::GridTop(c.height, c.code, 768), c.top);
  }
}

TEST(GridPlacement, PresentScreenIsTheHeadlessOne) {
  EXPECT_EQ(dialogs::GridLeft(277, 6), 373);
  EXPECT_EQ(dialogs::GridTop(140, 6), 314);
}

TEST(MeasureLines, CountsLinesAndRaisesTheMetrics) {
  // Each character 5 pixels wide; a line is as high as its length + 8.
  auto measure = [](const std::string& line) { return ui::Size{int(line.size()) * 5, int(line.size()) + 8}; };
  struct Case {
    const char* text;
    int lines, widest, line_height;
  };
  const Case cases[] = {
      {"", 1, 0, 10},            // empty: one line, nothing measured
      {"abc", 1, 15, 11},
      {"abc\r", 1, 15, 11},      // a trailing carriage return adds no line
      {"abc\rdefghij", 2, 35, 15},
      {"a\r\rb", 3, 5, 10},      // an empty line counts but is not measured
      {"\r", 1, 0, 10},
      {"ab\r\r", 2, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs::LineMetrics m;
    EXPECT_EQ(dialogs::MeasureLines(c.text, measure, m), c.lines);
    EXPECT_EQ(m.widest, c.widest);
    EXPECT_EQ(m.line_height, c.line_height);
  }
}

TEST(MeasureLines, RaisesButNeverLowersEarlierMetrics) {
  auto measure = [](const std::string& line) { return ui::Size{int(line.size()), 12}; };
  dialogs::LineMetrics m;
  m.widest = 100;
  m.line_height = 20;
  EXPECT_EQ(dialogs::MeasureLines("short", measure, m), 1);
  EXPECT_EQ(m.widest, 100);
  EXPECT_EQ(m.line_height, 20);
}

class BoxLayout : public BoxTest {
 protected:
  dialogs::TYesNoBoxForm form_{9};
};

TEST_F(BoxLayout, OneLineWithoutHelp) {
  form_.LayoutBox("Press ENTER or Click OK", "Saved.", 0, 6);
  EXPECT_EQ(form_.width(), 277);
  EXPECT_EQ(form_.ClientSize().height, 110);
  EXPECT_EQ(form_.Label1.bounds().top, 15);
  EXPECT_EQ(form_.Label1.width(), 257);
  EXPECT_EQ(form_.YesBut.bounds().top, 51);
  EXPECT_EQ(form_.CanButton.bounds().top, 51);
  EXPECT_FALSE(form_.HelpBut.visible());
  EXPECT_EQ(form_.YesBut.bounds().left, 8);
  EXPECT_EQ(form_.NoBut.bounds().left, (277 - 60) / 2);
  EXPECT_EQ(form_.CanButton.bounds().left, 277 - 70 - 14);
  EXPECT_EQ(form_.caption(), "Press ENTER or Click OK");
  EXPECT_EQ(form_.Label1.text(), "Saved.");
}

TEST_F(BoxLayout, ThreeLinesOfSixteenPixels) {
  form_.LayoutBox("Press ENTER for Yes", "one\rtwo\rthree", 0, 6);
  EXPECT_EQ(form_.ClientSize().height, 126);
  EXPECT_EQ(form_.Label1.bounds().top, 0);
  int outer_bottom = form_.height();
  for (const ui::Button* b : {&form_.YesBut, &form_.NoBut, &form_.CanButton, &form_.HelpBut}) {
    SCOPED_TRACE(b->name());
    EXPECT_EQ(b->bounds().top, outer_bottom - 60);
  }
}

TEST_F(BoxLayout, TrailingCarriageReturnCountsTheLinesBeforeIt) {
  form_.LayoutBox("t", "one\rtwo\r", 0, 6);
  EXPECT_EQ(form_.ClientSize().height, 110);
  EXPECT_EQ(form_.Label1.bounds().top, 0);
  EXPECT_EQ(form_.YesBut.bounds().top, form_.height() - 60);
}

TEST_F(BoxLayout, HelpContextWidensTheWindowForTheHelpButton) {
  form_.LayoutBox("Press ENTER for Yes", "Confirm repair damaged Data Base (Reindex)", 67, 6);
  EXPECT_EQ(form_.width(), 351);
  EXPECT_TRUE(form_.HelpBut.visible());
  EXPECT_EQ(form_.HelpBut.bounds().left, 277);
  EXPECT_EQ(form_.NoBut.bounds().left, 97);
  EXPECT_EQ(form_.CanButton.bounds().left, 186);
  EXPECT_EQ(form_.YesBut.bounds().left, 8);
  EXPECT_EQ(form_.help_context(), 67);
  EXPECT_EQ(form_.help_file(), "Tallymate.hlp");
}

TEST_F(BoxLayout, WidestLineOrTitleWidensTheWindow) {
  // 40 characters of 7 pixels: 280 > 277 - 30.
  form_.LayoutBox("t", std::string(40, 'x'), 0, 6);
  EXPECT_EQ(form_.width(), 280 + 30);
  form_.LayoutBox(std::string(50, 't'), "m", 0, 6);
  EXPECT_EQ(form_.width(), 350 + 30);
}

TEST_F(BoxLayout, PlacedByPositionCode) {
  struct Case {
    uint8_t code;
    int left, top;
  };
  // A one-line box: 277 by 141 (client 110 + frame 31).
  const Case cases[] = {{6, 373, 314}, {1, 714, 58}, {8, 32, 570}, {0, 374, 314}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.code));
    form_.LayoutBox("t", "m", 0, c.code);
    EXPECT_EQ(form_.height(), 141);
    EXPECT_EQ(form_.bounds().left, c.left);
    EXPECT_EQ(form_.bounds().top, c.top);
  }
}

TEST_F(BoxLayout, WiderThanTheScreenGoesToLeftZero) {
  for (uint8_t code : {uint8_t(0), uint8_t(6), uint8_t(1)}) {
    SCOPED_TRACE(int(code));
    form_.LayoutBox("t", std::string(160, 'x'), 0, code);
    EXPECT_EQ(form_.width(), 160 * 7 + 30);
    EXPECT_EQ(form_.bounds().left, 0);
  }
}

}  // namespace
