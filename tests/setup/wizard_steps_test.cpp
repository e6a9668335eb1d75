// Moving through the wizard: Next, Back, the choices, the keys, Cancel and
// the silence after it.
#include <gtest/gtest.h>

#include "setup/wizard_fixture.h"
#include "ui/application.h"

namespace {

using enum setup::TWizardStep;
using setup::TWizardStep;
using wizard_testing::WizardTest;

class WizardStepsTest : public WizardTest {
 protected:
  void SetUp() override {
    WritePackage();
    Open();
    setup::SetDiskStepHandler([this](setup::TInstForm&) { disk_steps_.push_back(setup::CurrentStep); });
  }
  void Choose(bool diskettes, bool install) {
    ui::CheckListBox& list = form_->CheckListBox1;
    if (list.checked(0) != diskettes) list.ClickItem(0, true);
    if (list.checked(1) != install) list.ClickItem(1, true);
  }
  std::vector<TWizardStep> disk_steps_;
};

TEST_F(WizardStepsTest, MovesOfNextAndBack) {
  // 'N' Next, 'B' Back; the choices are made on the choices page.
  struct Case {
    const char* moves;
    bool diskettes, install;
    TWizardStep step;
    bool terminated;
  };
  const Case cases[] = {
      {"N", false, true, wsChoices, false},
      {"NB", false, true, wsIntro, false},
      {"NN", false, true, wsInstallConfirm, false},
      {"NNB", false, true, wsIntro, false},  // not back to the choices
      {"NNBN", false, true, wsChoices, false},
      {"NN", true, true, wsDiskStart, false},
      {"NNB", true, false, wsChoices, false},
      {"NNNN", true, false, wsDisk2, false},
      {"NNNNB", true, false, wsChoices, false},  // from a diskette: back to the choices
      {"NNNNBN", true, false, wsDiskStart, false},
      {"NNNNNN", true, false, wsDisk3, true},   // Finish without install
      {"NNNNNN", true, true, wsInstallConfirm, false},
      {"B", false, true, wsIntro, false},       // Back on the introduction does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moves) + (c.diskettes ? " diskettes" : "") + (c.install ? " install" : ""));
    Fresh();
    SetUp();
    for (const char* m = c.moves; *m; ++m) {
      if (setup::CurrentStep == wsChoices) Choose(c.diskettes, c.install);
      if (*m == 'N') form_->GoNext(); else form_->GoBack();
    }
    EXPECT_EQ(setup::CurrentStep, c.step);
    EXPECT_EQ(ui::Terminated(), c.terminated);
  }
}

TEST_F(WizardStepsTest, ChoicesPageShowsTheListAndLeavingItHidesIt) {
  form_->GoNext();
  EXPECT_EQ(Label1(),
            "Check what you want to do below.\r\rIf \"Create Tallymate install diskettes\" is checked,\r"
            "3 empty 3-1/2\" floppy diskettes are required.");
  EXPECT_TRUE(form_->CheckListBox1.visible());
  EXPECT_TRUE(form_->BackBut.visible());
  form_->GoNext();
  EXPECT_EQ(Label1(), "Click on Next to install Tallymate version 7.42");
  EXPECT_FALSE(form_->CheckListBox1.visible());
  EXPECT_TRUE(form_->BackBut.visible());
  form_->GoBack();
  EXPECT_FALSE(form_->BackBut.visible());
}

TEST_F(WizardStepsTest, NextIsDisabledWhileNothingIsChecked) {
  form_->GoNext();
  Choose(false, false);
  EXPECT_FALSE(form_->NextBut.enabled());
  form_->NextBut.Click();  // a disabled button takes no click
  form_->KeyDown(ui::Key::kEnter);
  EXPECT_EQ(setup::CurrentStep, wsChoices);
  Choose(true, false);
  EXPECT_TRUE(form_->NextBut.enabled());
}

TEST_F(WizardStepsTest, NoChoiceStepEndsOnNextAndReturnsToTheIntroductionOnBack) {
  form_->GoNext();
  Choose(false, false);
  form_->NextBut.SetEnabled(true);  // Next keeps the state CheckClick gave it; forced here
  form_->GoNext();
  EXPECT_EQ(setup::CurrentStep, wsNoChoice);
  EXPECT_TRUE(form_->NextBut.enabled());  // the choices page was left
  form_->GoBack();
  EXPECT_EQ(setup::CurrentStep, wsIntro);
  form_->GoNext();
  Choose(false, false);
  form_->NextBut.SetEnabled(true);
  form_->GoNext();
  form_->GoNext();
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(WizardStepsTest, DisketteStepsGoToTheDisketteWriter) {
  form_->GoNext();
  Choose(true, false);
  form_->GoNext();
  form_->GoNext();
  EXPECT_EQ(disk_steps_, (std::vector<TWizardStep>{wsDiskStart, wsDisk1}));
}

TEST_F(WizardStepsTest, EnterWalksTheWizardAndEscapeCancels) {
  EXPECT_TRUE(form_->KeyDown(ui::Key::kEnter));
  EXPECT_EQ(setup::CurrentStep, wsChoices);
  // Space toggles the selected item of the focused list.
  form_->KeyDown(ui::Key::kTab);
  ASSERT_TRUE(form_->CheckListBox1.Focused());
  form_->KeyDown(ui::Key::kSpace);
  EXPECT_TRUE(form_->CheckListBox1.checked(0));
  form_->KeyDown(ui::Key::kDown);
  form_->KeyDown(ui::Key::kSpace);
  EXPECT_FALSE(form_->CheckListBox1.checked(1));
  // Enter on the list goes to the default button.
  EXPECT_TRUE(form_->KeyDown(ui::Key::kEnter));
  EXPECT_EQ(setup::CurrentStep, wsDiskStart);
  EXPECT_FALSE(ui::Terminated());
  EXPECT_TRUE(form_->KeyDown(ui::Key::kEscape));
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(WizardStepsTest, AcceleratorsPressTheirButtons) {
  EXPECT_TRUE(form_->Accelerator('n'));
  EXPECT_EQ(setup::CurrentStep, wsChoices);
  EXPECT_TRUE(form_->Accelerator('B'));
  EXPECT_EQ(setup::CurrentStep, wsIntro);
  EXPECT_FALSE(form_->Accelerator('b'));  // Back is hidden on the introduction
  EXPECT_TRUE(form_->Accelerator('c'));
  EXPECT_TRUE(ui::Terminated());
}

TEST_F(WizardStepsTest, FocusOrderIsNextListCancelBack) {
  form_->GoNext();
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    order.push_back(form_->FocusedControl()->name());
    form_->KeyDown(ui::Key::kTab);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"NextBut", "CheckListBox1", "CanBut", "BackBut"}));
}

TEST_F(WizardStepsTest, AfterCancelNoStepIsShownButTheStepsStillMove) {
  form_->GoNext();
  std::string page = Label1();
  setup::CancelFlag = true;
  form_->GoNext();
  EXPECT_EQ(setup::CurrentStep, wsInstallConfirm);
  EXPECT_EQ(Label1(), page);
  form_->GoBack();
  EXPECT_EQ(setup::CurrentStep, wsIntro);
  EXPECT_EQ(Label1(), page);
  EXPECT_FALSE(ui::Terminated());
}

}  // namespace
