// The progress window: opening and reuse, percentages and their rounding,
// message handling while the button works, Cancel seen by the next step,
// and the wait for OK at the close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/temp_drives.h"
#include "dialogs/Progress.h"
#include "dialogs/YesNoBoxU.h"
#include "dialogs/progress_form.h"
#include "made_window.h"
#include "platform/posix/test_support.h"
#include "support/settings_file.h"
#include "ui/headless/headless.h"

namespace {

using dialogs::ProgressWindow;
using dialogs::TProgressForm;

class ProgressTest : public ::testing::Test {
 protected:
  ProgressTest() {
    platform::posix::SetProgramPath("C:\\SUITE\\PROG.EXE");
    support::FixSettingsFile();
    testing_support::TempDrives::WriteFile(drives_.Host('C', "SUITE/PROG.INI"), "[Global]\r\nViewFontSize=9\r\n");
    dialogs::ProgressCancelled = false;
  }
  ~ProgressTest() override { dialogs::CloseProgress(false); }

  TProgressForm& Form() { return *ProgressWindow(); }

  testing_support::TempDrives drives_{"C"};
};

TEST_F(ProgressTest, OpenShowsTheMessageAtZeroAndClearsTheCancelFlag) {
  dialogs::ProgressCancelled = true;
  dialogs::OpenProgress("Data Base in C:\\WORK", "Repair Data Base", false);
  ASSERT_NE(ProgressWindow(), nullptr);
  TProgressForm& f = Form();
  EXPECT_TRUE(f.visible());
  EXPECT_FALSE(f.modal());
  EXPECT_EQ(f.caption(), "Repair Data Base");
  EXPECT_EQ(f.Label1.text(), "Data Base in C:\\WORK");
  EXPECT_EQ(f.PerLabel.text(), "0%");
  EXPECT_FALSE(f.CancelBut.visible());
  EXPECT_EQ(f.CancelBut.caption(), "&Cancel");
  EXPECT_TRUE(f.CancelBut.is_cancel());
  EXPECT_EQ(f.ProgressBar1.minimum(), 0);
  EXPECT_EQ(f.ProgressBar1.maximum(), 100);
  EXPECT_EQ(f.ProgressBar1.position(), 0);
  EXPECT_TRUE(f.ProgressBar1.smooth());
  EXPECT_EQ(f.font().height, 12);
  EXPECT_FALSE(dialogs::ProgressCancelled);
  EXPECT_GE(ui::headless::PumpCount(), 1);
  // Centred on the 1024 x 768 screen.
  EXPECT_EQ(f.bounds().left, (1024 - f.width()) / 2);
  EXPECT_EQ(f.bounds().top, (768 - f.height()) / 2);
}

TEST_F(ProgressTest, PercentagesRoundHalvesToEvenAndBadArgumentsChangeNothing) {
  struct Case {
    int32_t done, total;
    const char* shown;
    bool button_enabled;
  };
  const Case cases[] = {
      {1, 8, "12%", true},   {3, 8, "38%", true},    {5, 8, "62%", true},  {1, 200, "0%", true},
      {50, 0, "0%", true},   {-1, 10, "0%", true},   {99, 100, "99%", true}, {1, 3, "33%", true},
      {120, 100, "100%", false}, {2147483647, 2147483647, "100%", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.total));
    dialogs::OpenProgress("m", "c", true);
    EXPECT_FALSE(dialogs::StepProgress(c.done, c.total));
    EXPECT_EQ(Form().PerLabel.text(), c.shown);
    EXPECT_EQ(Form().ProgressBar1.position(), std::stoi(c.shown));
    EXPECT_EQ(Form().CancelBut.enabled(), c.button_enabled);
  }
}

TEST_F(ProgressTest, CancelClickedDuringAStepIsReturnedByTheNextStep) {
  dialogs::OpenProgress("m", "c", true);
  bool clicked = false;
  ui::headless::OnPump([&] {
    if (!clicked) Form().CancelBut.Click();
    clicked = true;
  });
  EXPECT_FALSE(dialogs::StepProgress(1, 10));
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(dialogs::ProgressCancelled);
  EXPECT_TRUE(dialogs::StepProgress(2, 10));
}

TEST_F(ProgressTest, EscapeCancelsAndAHiddenButtonStillLetsMessagesThrough) {
  dialogs::OpenProgress("m", "c", false);
  int before = ui::headless::PumpCount();
  ui::headless::OnPump([&] { Form().KeyDown(ui::Key::kEscape); });
  EXPECT_FALSE(dialogs::StepProgress(1, 10));
  EXPECT_EQ(ui::headless::PumpCount(), before + 1);
  // A hidden button cannot be pressed: nothing was cancelled.
  EXPECT_FALSE(dialogs::StepProgress(2, 10));

  ui::headless::OnPump({});
  dialogs::OpenProgress("m", "c", true);
  ui::headless::OnPump([&] { Form().KeyDown(ui::Key::kEscape); });
  EXPECT_FALSE(dialogs::StepProgress(1, 10));
  EXPECT_TRUE(dialogs::StepProgress(2, 10));
}

TEST_F(ProgressTest, AtFullProgressMessagesAreNoLongerHandled) {
  dialogs::OpenProgress("m", "c", true);
  dialogs::StepProgress(10, 10);
  int after_full = ui::headless::PumpCount();
  ui::headless::OnPump([] { FAIL() << "messages handled after 100%"; });
  dialogs::StepProgress(10, 10);
  dialogs::StepProgress(3, 10);
  EXPECT_EQ(ui::headless::PumpCount(), after_full);
  EXPECT_FALSE(Form().CancelBut.enabled());
  // Reopening gives a working button again.
  ui::headless::OnPump({});
  dialogs::OpenProgress("next", "c", true);
  EXPECT_TRUE(Form().CancelBut.enabled());
  dialogs::StepProgress(1, 10);
  EXPECT_GT(ui::headless::PumpCount(), after_full);
}

TEST_F(ProgressTest, ReopeningReusesTheWindowAndResetsIt) {
  dialogs::OpenProgress("first", "one", true);
  TProgressForm* first = ProgressWindow();
  dialogs::StepProgress(5, 10);
  dialogs::ProgressCancelled = true;
  dialogs::OpenProgress("second", "two", false);
  EXPECT_EQ(ProgressWindow(), first);
  EXPECT_EQ(Form().caption(), "two");
  EXPECT_EQ(Form().Label1.text(), "second");
  EXPECT_EQ(Form().PerLabel.text(), "0%");
  EXPECT_EQ(Form().ProgressBar1.position(), 0);
  EXPECT_FALSE(dialogs::ProgressCancelled);
}

TEST_F(ProgressTest, CloseWithoutWaitingGoesAtOnce) {
  dialogs::OpenProgress("m", "c", true);
  int before = ui::headless::PumpCount();
  dialogs::CloseProgress(false);
  EXPECT_EQ(ProgressWindow(), nullptr);
  EXPECT_EQ(ui::headless::PumpCount(), before);
  // Closed: a step changes nothing and returns the flag.
  dialogs::ProgressCancelled = true;
  EXPECT_TRUE(dialogs::StepProgress(1, 2));
  dialogs::CloseProgress(true);  // nothing to wait for
}

TEST_F(ProgressTest, CloseWaitsForTheOkButtonEvenWhenCancelWasHidden) {
  struct Case {
    const char* how;
    std::function<void(TProgressForm&)> press;
  };
  const Case cases[] = {
      {"click", [](TProgressForm& f) { f.CancelBut.Click(); }},
      {"Enter", [](TProgressForm& f) { f.KeyDown(ui::Key::kEnter); }},
      {"Escape", [](TProgressForm& f) { f.KeyDown(ui::Key::kEscape); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    dialogs::OpenProgress("m", "c", false);
    dialogs::StepProgress(10, 10);  // 100%: the button is disabled
    dialogs::ProgressCancelled = true;
    int pumps = 0;
    bool shown_as_ok = false;
    ui::headless::OnPump([&] {
      TProgressForm& f = Form();
      shown_as_ok = f.CancelBut.caption() == "&OK" && f.CancelBut.Usable() && f.CancelBut.Focused();
      // The user waits a while before pressing.
      if (++pumps == 3) c.press(f);
    });
    dialogs::CloseProgress(true);
    ui::headless::OnPump({});
    EXPECT_EQ(pumps, 3);
    EXPECT_TRUE(shown_as_ok);
    EXPECT_TRUE(dialogs::ProgressCancelled);
    EXPECT_EQ(ProgressWindow(), nullptr);
  }
}

TEST_F(ProgressTest, TheWaitEndsWhenTheProgramIsAskedToEnd) {
  dialogs::OpenProgress("m", "c", true);
  int pumps = 0;
  ui::headless::OnPump([&] {
    if (++pumps == 2) ui::Terminate();
  });
  dialogs::CloseProgress(true);
  EXPECT_EQ(pumps, 2);
  EXPECT_FALSE(dialogs::ProgressCancelled);
  EXPECT_EQ(ProgressWindow(), nullptr);
}

// The window has a dialog frame and a minimise button beside a system menu
// whose Close is greyed; it is owned by the window active when it opens, and
// a box shown while it is up is owned by it.
TEST_F(ProgressTest, WindowIsAMinimizableDialogThatOwnsTheBoxesShownOverIt) {
  ui::Form main("MainForm");
  main.Show();
  dialogs::OpenProgress("Data Base in C:\\WORK", "Repair Data Base", false);
  ui::headless::MadeWindow made = testing_support::LastWindowOf("ProgressForm");
  testing_support::ExpectMinimizableDialog(made.style);
  EXPECT_EQ(made.owner, "MainForm");
  EXPECT_EQ(Form().ClientSize().width, 456);
  EXPECT_EQ(Form().ClientSize().height, 94);
  dialogs::OkBox("Cannot create temporary file PLAYERN.TMP", 6, 0);
  EXPECT_EQ(testing_support::LastWindowOf("YesNoBoxForm").owner, "ProgressForm");
}

}  // namespace
