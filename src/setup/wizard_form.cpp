// The wizard window: its controls, layout, choice list and Cancel.
#include <cassert>

#include "platform/process.h"
#include "setup/diskette_writer.h"
#include "setup/dos_setup.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"
#include "setup/wizard_texts.h"
#include "ui/application.h"

namespace setup {

TWizardStep CurrentStep = TWizardStep::wsIntro;
TInstForm* InstForm = nullptr;

bool TProgramStarter::Execute() const {
  return starter ? starter(FileName, StartDir) : platform::StartProgram(FileName, StartDir);
}

TInstForm::TInstForm() : ui::Form("InstForm") {
  SetCaption(kWizardCaption);
  SetFont({"MS Sans Serif", 19});
  PlaceControls();
  on_first_activate = [this] { Initialize(); };
  BackBut.on_click = [this] { GoBack(); };
  NextBut.on_click = [this] { GoNext(); };
  CanBut.on_click = [this] { DoCancel(); };
  CheckListBox1.on_click = [this] { CheckClick(); };
  SetLabel1Sink([this](const std::string& text) { Label1.SetText(text); });
  SetDiskStepHandler([](TInstForm& form) { ShowDiskStep(form, CurrentStep); });
}

TInstForm::~TInstForm() { SetLabel1Sink(nullptr); }

// The fixed layout, in pixels. The window is placed first, so that the
// anchors of the controls count from its final size.
void TInstForm::PlaceControls() {
  SetBounds({0, 0, 622, 451});
  CenterOnScreen();
  Panel1.SetBounds({7, 7, 477, 289});
  Panel1.SetAnchors(ui::kAnchorAll);
  Label1.SetBounds({13, 7, 0, 0});
  CheckListBox1.SetBounds({1, 100, 464, 78});
  CheckListBox1.SetItemHeight(24);
  CheckListBox1.SetAnchors(ui::kAnchorLeft | ui::kAnchorTop | ui::kAnchorRight);
  CheckListBox1.Hide();
  BackBut.SetBounds({38, 308, 75, 29});
  BackBut.SetCaption("< &Back");
  BackBut.SetAnchors(ui::kAnchorLeft | ui::kAnchorBottom);
  NextBut.SetBounds({328, 308, 68, 29});
  NextBut.SetCaption("&Next >");
  NextBut.SetDefault(true);
  CanBut.SetBounds({413, 308, 76, 29});
  CanBut.SetCaption("&Cancel");
  CanBut.SetCancel(true);
  SetTabOrder({&NextBut, &CheckListBox1, &CanBut, &BackBut});
}

// Sizes taken from the window as it is now shown.
void TInstForm::LayOut() {
  Panel1.SetWidth(width() - 20);
  Panel1.SetHeight(height() - 80);
  CheckListBox1.SetWidth(Panel1.width() - 20);
  for (ui::Button* button : {&BackBut, &NextBut, &CanBut}) button->SetTop(height() - 60);
}

void TInstForm::FillChoiceList() {
  CheckListBox1.Clear();
  CheckListBox1.Add(kDiskettesChoice);
  CheckListBox1.Add(kInstallChoice);
  CheckListBox1.SetChecked(kDiskettesItem, false);
  CheckListBox1.SetChecked(kInstallItem, true);
  CheckListBox1.Hide();
}

void TInstForm::CheckClick() {
  assert(CheckListBox1.count() == 2);
  NextBut.SetEnabled(CheckListBox1.checked(kDiskettesItem) || CheckListBox1.checked(kInstallItem));
}

void TInstForm::DoCancel() {
  CancelFlag = true;
  ui::Terminate();
}

}  // namespace setup
