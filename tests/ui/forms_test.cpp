// The UI layer on the headless backend: keys and button roles, focus, the
// default frame, anchors, labels, check lists, modal forms, first
// activation, and the windows made for forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_list_box.h"
#include "ui/form.h"
#include "ui/headless/headless.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/window_style.h"

namespace {

// A small form: a panel with a label and a list, and three buttons.
class TestForm : public ui::Form {
 public:
  TestForm() : ui::Form("TestForm") {
    SetBounds({0, 0, 300, 200});
    Panel1.SetBounds({5, 5, 200, 100});
    Label1.SetBounds({3, 3, 0, 0});
    List.SetBounds({1, 40, 180, 50});
    Ok.SetCaption("&Ok");
    Ok.SetBounds({10, 150, 60, 25});
    Ok.on_click = [this] { clicks.push_back("Ok"); };
    Cancel.SetCaption("Ca&ncel");
    Cancel.SetBounds({80, 150, 60, 25});
    Cancel.on_click = [this] { clicks.push_back("Cancel"); };
    Other.SetCaption("Fish && &Chips");
    Other.SetBounds({150, 150, 60, 25});
    Other.on_click = [this] { clicks.push_back("Other"); };
  }
  ui::Panel Panel1{this, "Panel1"};
  ui::Label Label1{&Panel1, "Label1"};
  ui::CheckListBox List{&Panel1, "List"};
  ui::Button Ok{this, "Ok"};
  ui::Button Cancel{this, "Cancel"};
  ui::Button Other{this, "Other"};
  std::vector<std::string> clicks;
};

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::headless::Reset(); }
};

TEST_F(FormsTest, EnterAndEscapeGoToTheirButtonsUnlessAButtonHasTheFocus) {
  TestForm form;
  form.Ok.SetDefault(true);
  form.Cancel.SetCancel(true);
  form.Show();
  form.List.SetFocus();
  EXPECT_TRUE(form.KeyDown(ui::Key::kEnter));
  EXPECT_TRUE(form.KeyDown(ui::Key::kEscape));
  form.Other.SetFocus();
  EXPECT_TRUE(form.KeyDown(ui::Key::kEnter));   // the focused button
  EXPECT_TRUE(form.KeyDown(ui::Key::kSpace));
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"Ok", "Cancel", "Other", "Other"}));
}

TEST_F(FormsTest, UnusableButtonsTakeNoClickNorKey) {
  struct Case {
    const char* what;
    bool hide_button, disable_button, hide_panel;
  };
  const Case cases[] = {
      {"hidden", true, false, false},
      {"disabled", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm form;
    form.Ok.SetDefault(true);
    form.Show();
    form.List.SetFocus();
    form.Ok.SetVisible(!c.hide_button);
    form.Ok.SetEnabled(!c.disable_button);
    EXPECT_FALSE(form.KeyDown(ui::Key::kEnter));
    form.Ok.Click();
    EXPECT_FALSE(form.Accelerator('o'));
    EXPECT_TRUE(form.clicks.empty());
  }
  TestForm form;
  form.Show();
  form.Panel1.Hide();
  EXPECT_FALSE(form.List.Usable());  // a hidden parent hides its children
  form.List.ClickItem(0, true);
}

TEST_F(FormsTest, OneDefaultAndOneCancelButtonPerForm) {
  TestForm form;
  form.Ok.SetDefault(true);
  form.Other.SetDefault(true);
  EXPECT_FALSE(form.Ok.is_default());
  EXPECT_EQ(form.default_button(), &form.Other);
  form.Ok.SetCancel(true);
  form.Cancel.SetCancel(true);
  EXPECT_EQ(form.cancel_button(), &form.Cancel);
}

TEST_F(FormsTest, AcceleratorsFollowTheAmpersand) {
  TestForm form;
  form.Show();
  EXPECT_EQ(form.Ok.accelerator(), 'O');
  EXPECT_EQ(form.Cancel.accelerator(), 'N');
  EXPECT_EQ(form.Other.accelerator(), 'C');  // "&&" is a plain ampersand
  EXPECT_TRUE(form.Accelerator('n'));
  EXPECT_TRUE(form.Accelerator('C'));
  EXPECT_FALSE(form.Accelerator('x'));
  EXPECT_EQ(form.clicks, (std::vector<std::string>{"Cancel", "Other"}));
}

TEST_F(FormsTest, TabSkipsWhatCannotTakeTheFocus) {
  TestForm form;
  form.Show();
  EXPECT_TRUE(form.List.Focused());  // the first of the default order
  form.Cancel.Hide();
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    form.KeyDown(ui::Key::kTab);
    order.push_back(form.FocusedControl()->name());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Ok", "Other", "List", "Ok"}));
  form.KeyDown(ui::Key::kBackTab);
  EXPECT_TRUE(form.List.Focused());
}

TEST_F(FormsTest, AnchorsKeepTheirDistancesWhenTheParentGrows) {
  TestForm form;
  form.Panel1.SetAnchors(ui::kAnchorAll);
  form.List.SetAnchors(ui::kAnchorLeft | ui::kAnchorTop | ui::kAnchorRight);
  form.Ok.SetAnchors(ui::kAnchorLeft | ui::kAnchorBottom);
  form.Cancel.SetAnchors(ui::kAnchorRight | ui::kAnchorBottom);
  form.SetBounds({0, 0, 340, 230});
  EXPECT_EQ(form.Panel1.bounds().width, 240);
  EXPECT_EQ(form.Panel1.bounds().height, 130);
  EXPECT_EQ(form.List.bounds().width, 220);   // grew with the panel
  EXPECT_EQ(form.List.bounds().top, 40);
  EXPECT_EQ(form.Ok.bounds().top, 180);
  EXPECT_EQ(form.Ok.bounds().left, 10);
  EXPECT_EQ(form.Cancel.bounds().left, 120);
  EXPECT_EQ(form.Other.bounds().left, 150);   // left and top: stays
}

TEST_F(FormsTest, LabelSizesToItsLinesAndRecordsItsText) {
  TestForm form;
  ui::Size line = ui::MeasureText(form.font(), "abcd");
  form.Label1.SetText("ab\rabcd\r\rx");
  EXPECT_EQ(form.Label1.width(), line.width);
  EXPECT_EQ(form.Label1.height(), 4 * line.height);
  form.Label1.SetAutoSize(false);
  form.Label1.SetText("a");
  EXPECT_EQ(form.Label1.width(), line.width);
  ASSERT_FALSE(ui::headless::ShownTexts().empty());
  EXPECT_EQ(ui::headless::ShownTexts().back().control, "Label1");
  EXPECT_EQ(ui::headless::ShownTexts().back().text, "a");
}

TEST_F(FormsTest, CheckListTogglesAndReportsEveryClick) {
  TestForm form;
  int clicks = 0;
  form.List.on_click = [&] { ++clicks; };
  form.List.Add("one");
  form.List.Add("two");
  form.Show();
  form.List.ClickItem(1, true);
  EXPECT_TRUE(form.List.checked(1));
  form.List.ClickItem(1, false);  // selects only
  EXPECT_TRUE(form.List.checked(1));
  form.List.SetFocus();
  form.KeyDown(ui::Key::kUp);
  form.KeyDown(ui::Key::kSpace);
  EXPECT_TRUE(form.List.checked(0));
  EXPECT_EQ(form.List.item_index(), 0);
  EXPECT_EQ(clicks, 4);
  form.List.Clear();
  EXPECT_EQ(form.List.count(), 0);
  EXPECT_EQ(form.List.item_index(), -1);
}

TEST_F(FormsTest, ModalFormReturnsTheResultOfTheButtonClicked) {
  struct Case {
    const char* what;
    std::function<void(ui::Form&)> user;
    int result;
  };
  const Case cases[] = {
      {"Ok", [](ui::Form& f) { static_cast<TestForm&>(f).Ok.Click(); }, ui::kResultOk},
      {"Escape", [](ui::Form& f) { f.KeyDown(ui::Key::kEscape); }, ui::kResultCancel},
      {"left open", [](ui::Form&) {}, ui::kResultCancel},
      {"closed by the system", [](ui::Form& f) { f.CloseRequested(); }, ui::kResultCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestForm form;
    form.Ok.SetModalResult(ui::kResultOk);
    form.Cancel.SetModalResult(ui::kResultCancel);
    form.Cancel.SetCancel(true);
    ui::headless::OnModal(c.user);
    EXPECT_EQ(form.ShowModal(), c.result);
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(ui::Terminated());
  }
}

TEST_F(FormsTest, FirstActivationRunsOnceAndClosingTheMainFormEndsTheProgram) {
  TestForm form;
  int runs = 0;
  form.on_first_activate = [&] { ++runs; };
  form.Show();
  form.Show();
  EXPECT_EQ(runs, 1);
  form.CloseRequested();
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(FormsTest, ClientSizeAndCentring) {
  TestForm form;
  form.SetClientSize(400, 300);
  EXPECT_EQ(form.ClientSize().width, 400);
  EXPECT_EQ(form.ClientSize().height, 300);
  EXPECT_EQ(form.width(), 400 + ui::headless::kFrame.width);
  form.CenterOnScreen();
  EXPECT_EQ(form.bounds().left, (ui::headless::kScreen.width - form.width()) / 2);
  EXPECT_EQ(form.bounds().top, (ui::headless::kScreen.height - form.height()) / 2);
}

// The names of the buttons that show the default frame.
std::vector<std::string> Framed(const TestForm& form) {
  std::vector<std::string> names;
  for (const ui::Button* b : {&form.Ok, &form.Cancel, &form.Other})
    if (b->shows_default_frame()) names.push_back(b->name());
  return names;
}

TEST_F(FormsTest, DefaultFrameGoesWithTheFocusedButtonAndEnterPressesIt) {
  TestForm form;
  form.Ok.SetDefault(true);
  form.Show();
  ASSERT_TRUE(form.List.Focused());
  using Names = std::vector<std::string>;
  EXPECT_EQ(Framed(form), Names{"Ok"});  // the focus is in the list
  form.KeyDown(ui::Key::kTab);
  EXPECT_EQ(Framed(form), Names{"Ok"});
  form.KeyDown(ui::Key::kTab);
  EXPECT_EQ(Framed(form), Names{"Cancel"});
  form.KeyDown(ui::Key::kEnter);
  form.KeyDown(ui::Key::kTab);
  EXPECT_EQ(Framed(form), Names{"Other"});
  form.KeyDown(ui::Key::kTab);  // back in the list: the default button again
  EXPECT_EQ(Framed(form), Names{"Ok"});
  form.KeyDown(ui::Key::kEnter);
  form.Other.SetDefault(true);
  EXPECT_EQ(Framed(form), Names{"Other"});
  EXPECT_EQ(form.clicks, (Names{"Cancel", "Ok"}));
}

TEST_F(FormsTest, ArrowKeysMoveTheFocusAmongThePushButtons) {
  TestForm form;
  form.Show();
  form.Ok.SetFocus();
  struct Step {
    ui::Key key;
    const char* focused;
  };
  // Round from the last button to the first; the list is not a button.
  const Step steps[] = {{ui::Key::kRight, "Cancel"}, {ui::Key::kDown, "Other"}, {ui::Key::kRight, "Ok"},
                        {ui::Key::kLeft, "Other"},   {ui::Key::kUp, "Cancel"}};
  for (const Step& step : steps) {
    EXPECT_TRUE(form.KeyDown(step.key));
    EXPECT_EQ(form.FocusedControl()->name(), step.focused);
    EXPECT_EQ(Framed(form), std::vector<std::string>{step.focused});
  }
  form.Other.Hide();
  form.KeyDown(ui::Key::kRight);
  EXPECT_EQ(form.FocusedControl()->name(), "Ok");
  // In the check list Up and Down move its item; Left and Right are not the
  // form's.
  form.List.Add("one");
  form.List.Add("two");
  form.List.SetFocus();
  EXPECT_TRUE(form.KeyDown(ui::Key::kDown));
  EXPECT_EQ(form.List.item_index(), 0);
  EXPECT_FALSE(form.KeyDown(ui::Key::kRight));
  EXPECT_TRUE(form.List.Focused());
}

// A form's window is made when the form is first shown, with the style it
// was made with; a dialog is owned by the form active at that moment.
TEST_F(FormsTest, WindowsTakeTheirFormsStyleAndTheActiveFormAsOwner) {
  using namespace ui::window_style;
  TestForm main;
  ui::Form progress("ProgressForm", ui::FormStyle::kMinimizableDialog);
  ui::Form box("BoxForm", ui::FormStyle::kDialog);
  EXPECT_TRUE(ui::headless::MadeWindows().empty());
  main.Show();
  main.Show();
  progress.Show();
  box.ShowModal();
  const auto& made = ui::headless::MadeWindows();
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].form, "TestForm");
  EXPECT_EQ(made[0].owner, "");
  EXPECT_EQ(made[0].style.style & (kCaption | kSystemMenu | kMinimizeBox | kMaximizeBox | kSizingFrame),
            kCaption | kSystemMenu | kMinimizeBox | kMaximizeBox | kSizingFrame);
  EXPECT_FALSE(made[0].style.close_greyed);
  EXPECT_EQ(made[1].owner, "TestForm");
  EXPECT_EQ(made[1].style.style & (kSystemMenu | kMinimizeBox | kMaximizeBox), kSystemMenu | kMinimizeBox);
  EXPECT_TRUE(made[1].style.close_greyed);
  EXPECT_EQ(made[2].owner, "ProgressForm");
  EXPECT_EQ(made[2].style.style & (kCaption | kSystemMenu | kMinimizeBox | kMaximizeBox | kSizingFrame), kCaption);
  // Once the box has closed and the progress window has gone, the main form
  // is active again.
  progress.Close(ui::kResultNone);
  ui::Form next("NextBox", ui::FormStyle::kDialog);
  next.ShowModal();
  EXPECT_EQ(ui::headless::MadeWindows().back().owner, "TestForm");
}

}  // namespace
