// The four message boxes: their titles, buttons and roles, the answer flags
// with their lifetimes, the answer recorder, help, the font size, the
// default frame and the boxes' windows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "box_fixture.h"
#include "made_window.h"
#include "ui/button.h"
#include "ui/headless/headless.h"

namespace {

using testing_support::BoxTest;
using testing_support::SeenForm;

std::vector<std::string> Names(const SeenForm& form) {
  std::vector<std::string> names;
  for (const auto& b : form.buttons) names.push_back(b.name);
  return names;
}

using Boxes = BoxTest;

TEST_F(Boxes, OkBoxOffersOneButtonForEnterAndEscape) {
  dialogs::BoxCancelled = true;
  dialogs::BoxAnsweredYes = true;
  script_.Press(ui::Key::kEscape);
  dialogs::OkBox("The data base is up to date.", 6, 0);
  const SeenForm& box = Only();
  EXPECT_EQ(box.caption, "Press ENTER or Click OK");
  EXPECT_EQ(box.message, "The data base is up to date.");
  EXPECT_EQ(Names(box), std::vector<std::string>{"NoBut"});
  EXPECT_EQ(box.buttons[0].caption, "&OK");
  EXPECT_TRUE(box.buttons[0].is_default);
  EXPECT_TRUE(box.buttons[0].is_cancel);
  EXPECT_EQ(box.tab_order.front(), "NoBut");
  // Escape pressed the OK button: no cancel, and the cancel flag is left alone.
  EXPECT_TRUE(dialogs::BoxCancelled);
  EXPECT_FALSE(dialogs::BoxAnsweredYes);
  EXPECT_EQ(platform::posix::BeepCount(), 0);
}

TEST_F(Boxes, BeepOkBoxBeepsFirst) {
  dialogs::BeepOkBox("Location X not found.", 6, 0);
  EXPECT_EQ(Only().caption, "Press ENTER or Click OK");
  EXPECT_EQ(platform::posix::BeepCount(), 1);
}

TEST_F(Boxes, InfoBeepAlone) {
  dialogs::InfoBeep();
  EXPECT_EQ(platform::posix::BeepCount(), 1);
  EXPECT_TRUE(script_.seen().empty());
}

TEST_F(Boxes, OkCancelBoxButtonsAndAnswers) {
  struct Case {
    ui::Key key;
    bool cancelled;
  };
  const Case cases[] = {{ui::Key::kEnter, false}, {ui::Key::kEscape, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.key));
    script_.Press(c.key);
    EXPECT_EQ(dialogs::OkCancelBox("Drive A: has no diskette.", 6), c.cancelled);
    EXPECT_EQ(dialogs::BoxCancelled, c.cancelled);
    EXPECT_EQ(dialogs::BoxAnsweredYes, !c.cancelled);
  }
  const SeenForm& box = script_.seen().back();
  EXPECT_EQ(box.caption, "Press ENTER (OK) or ESC (Cancel)");
  EXPECT_EQ(Names(box), (std::vector<std::string>{"YesBut", "CanButton"}));
  EXPECT_EQ(box.Button("YesBut")->caption, "&OK");
  EXPECT_TRUE(box.Button("YesBut")->is_default);
  EXPECT_TRUE(box.Button("CanButton")->is_cancel);
  EXPECT_EQ(box.tab_order.front(), "YesBut");
}

TEST_F(Boxes, OkCancelBoxAfterAnEarlierCancelAnswersOk) {
  script_.Press(ui::Key::kEscape);
  ASSERT_TRUE(dialogs::OkCancelBox("first", 6));
  script_.Click("YesBut");
  EXPECT_FALSE(dialogs::OkCancelBox("second", 6));
  EXPECT_FALSE(dialogs::BoxCancelled);
}

TEST_F(Boxes, YesNoBoxAnswers) {
  struct Case {
    bool yes_default;
    bool click;           // click the named button, else press the key
    ui::Key key;
    const char* button;
    bool answer, cancelled;
    const char* recorded;  // nullptr: the recorder is not called
  };
  const Case cases[] = {
      {true, false, ui::Key::kEnter, "", true, false, "Keep it? Yes"},
      {false, false, ui::Key::kEnter, "", false, false, "Keep it? No"},
      {true, false, ui::Key::kEscape, "", false, true, nullptr},
      {false, false, ui::Key::kEscape, "", false, true, nullptr},
      {true, true, ui::Key::kEnter, "NoBut", false, false, "Keep it? No"},
      {false, true, ui::Key::kEnter, "YesBut", true, false, "Keep it? Yes"},
      {true, true, ui::Key::kEnter, "CanButton", false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yes default " << c.yes_default << ", " << (c.click ? c.button : "key")
                                    << " " << int(c.key));
    if (c.click)
      script_.Click(c.button);
    else
      script_.Press(c.key);
    std::vector<std::string> recorded;
    bool cancelled = !c.cancelled;
    bool answer = dialogs::YesNoBox(cancelled, c.yes_default, "Keep it?", 0, 6,
                                    [&](const std::string& text) { recorded.push_back(text); });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(dialogs::BoxCancelled, c.cancelled);
    if (c.recorded)
      EXPECT_EQ(recorded, std::vector<std::string>{c.recorded});
    else
      EXPECT_TRUE(recorded.empty());
    const SeenForm& box = script_.seen().back();
    EXPECT_EQ(box.caption, c.yes_default ? "Press ENTER for Yes" : "Press ENTER for No");
    EXPECT_EQ(Names(box), (std::vector<std::string>{"YesBut", "NoBut", "CanButton"}));
    EXPECT_TRUE(box.Button(c.yes_default ? "YesBut" : "NoBut")->is_default);
    EXPECT_FALSE(box.Button(c.yes_default ? "NoBut" : "YesBut")->is_default);
    EXPECT_EQ(box.tab_order.front(), c.yes_default ? "YesBut" : "NoBut");
  }
}

TEST_F(Boxes, YesNoBoxClosedWithoutAnAnswerNeverAnswersYes) {
  // An earlier box answered Yes; this one is closed by the system (the
  // headless form closes unanswered when nothing acts on it).
  dialogs::BoxAnsweredYes = true;
  ui::headless::OnModal({});
  bool cancelled = true;
  EXPECT_FALSE(dialogs::YesNoBox(cancelled, true, "Confirm repair damaged Data Base (Reindex)", 67, 6));
  EXPECT_FALSE(cancelled);
  EXPECT_FALSE(dialogs::BoxAnsweredYes);
}

TEST_F(Boxes, HelpButtonAsksForTheContextAndKeepsTheBoxOpen) {
  script_.Click("HelpBut");
  script_.Press(ui::Key::kF1);
  script_.Press(ui::Key::kEnter);
  bool cancelled = true;
  EXPECT_TRUE(dialogs::YesNoBox(cancelled, true, "Confirm repair damaged Data Base (Reindex)", 67, 6));
  const auto& help = ui::headless::HelpRequests();
  ASSERT_EQ(help.size(), 2u);
  for (const auto& request : help) {
    EXPECT_EQ(request.help_file, "Tallymate.hlp");
    EXPECT_EQ(request.context, 67);
  }
  const SeenForm& box = Only();
  EXPECT_EQ(Names(box), (std::vector<std::string>{"YesBut", "NoBut", "CanButton", "HelpBut"}));
  EXPECT_EQ(box.bounds.width, 351);
}

TEST_F(Boxes, NoHelpWithoutAContext) {
  script_.Press(ui::Key::kF1);
  dialogs::OkBox("m", 6, 0);
  EXPECT_TRUE(ui::headless::HelpRequests().empty());
  EXPECT_EQ(Only().Button("HelpBut"), nullptr);
}

TEST_F(Boxes, FontSizeInPointsFromTheSettingsFile) {
  struct Case {
    const char* points;
    int pixels;
  };
  const Case cases[] = {{"9", 12}, {"12", 16}, {"big", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    SetFontSize(c.points);
    dialogs::OkBox("m", 6, 0);
    EXPECT_EQ(script_.seen().back().font_height, c.pixels);
  }
}

TEST_F(Boxes, MessageOfSeveralLinesSizesTheBox) {
  dialogs::OkBox("one\rtwo\rthree", 6, 0);
  const SeenForm& box = Only();
  EXPECT_EQ(box.client.height, 126);
  EXPECT_EQ(box.label.top, 0);
  EXPECT_EQ(box.Button("NoBut")->bounds.top, box.bounds.height - 60);
  EXPECT_EQ(box.bounds.left, 373);
}

// Each box is a fixed dialog, owned by the window that is active when it
// opens; with none active it stands alone.
TEST_F(Boxes, EachBoxIsAFixedDialogOwnedByTheActiveWindow) {
  struct Case {
    const char* what;
    std::function<void()> show;
  };
  const Case cases[] = {
      {"OkBox", [] { dialogs::OkBox("m", 6, 0); }},
      {"BeepOkBox", [] { dialogs::BeepOkBox("m", 6, 0); }},
      {"OkCancelBox", [] { dialogs::OkCancelBox("m", 6); }},
      {"YesNoBox", [] { bool cancelled; dialogs::YesNoBox(cancelled, true, "m", 67, 6); }},
  };
  ui::Form main("MainForm");
  for (bool with_main : {false, true}) {
    if (with_main) main.Show();
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (with_main ? " over the main form" : " alone"));
      c.show();
      ui::headless::MadeWindow made = testing_support::LastWindowOf("YesNoBoxForm");
      testing_support::ExpectFixedDialog(made.style);
      EXPECT_EQ(made.owner, with_main ? "MainForm" : "");
    }
  }
}

// Enter presses the button that shows the default frame: the default button
// until a push button takes the focus, then that button. Tab and the arrow
// keys move the focus among the buttons (Help is hidden, and skipped).
TEST_F(Boxes, EnterAnswersWithTheButtonThatShowsTheDefaultFrame) {
  using ui::Key;
  struct Case {
    bool yes_default;
    std::vector<Key> keys;
    const char* framed;
    bool answer, cancelled;
  };
  const Case cases[] = {
      {true, {}, "YesBut", true, false},
      {false, {}, "NoBut", false, false},
      {true, {Key::kTab}, "NoBut", false, false},
      {true, {Key::kTab, Key::kTab}, "CanButton", false, true},
      {true, {Key::kTab, Key::kBackTab}, "YesBut", true, false},
      {true, {Key::kRight}, "NoBut", false, false},
      {true, {Key::kDown, Key::kDown}, "CanButton", false, true},
      {true, {Key::kLeft}, "CanButton", false, true},
      {false, {Key::kDown}, "YesBut", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yes default " << c.yes_default << ", " << c.keys.size() << " keys to "
                                    << c.framed);
    std::vector<std::string> framed;
    ui::headless::OnModal([&](ui::Form& form) {
      for (Key key : c.keys) form.KeyDown(key);
      for (ui::Control* control : form.children())
        if (control->kind() == ui::ControlKind::kButton &&
            static_cast<ui::Button*>(control)->shows_default_frame())
          framed.push_back(control->name());
      form.KeyDown(Key::kEnter);
    });
    bool cancelled = !c.cancelled;
    EXPECT_EQ(dialogs::YesNoBox(cancelled, c.yes_default, "Repair the data base?", 0, 6), c.answer);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(framed, std::vector<std::string>{c.framed});
  }
}

}  // namespace
