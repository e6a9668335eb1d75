// The wizard's steps: what each shows, and the moves of Next and Back.
#include "setup/dos_setup.h"
#include "setup/setup_state.h"
#include "setup/wizard_texts.h"
#include "ui/application.h"

namespace setup {
namespace {

using enum TWizardStep;

DiskStepHandler& DiskSteps() {
  static DiskStepHandler handler;
  return handler;
}

bool IsDiskStep(TWizardStep step) { return step >= wsDiskStart && step <= wsDisk3; }

TWizardStep Following(TWizardStep step) { return TWizardStep(int(step) + 1); }
TWizardStep Preceding(TWizardStep step) { return TWizardStep(int(step) - 1); }

}  // namespace

void SetDiskStepHandler(DiskStepHandler handler) { DiskSteps() = std::move(handler); }

void TInstForm::ShowStep() {
  if (CancelFlag) return;
  switch (CurrentStep) {
    case wsIntro:
      BackBut.Hide();
      Label1.SetText(IntroText(PackageVersion));
      break;
    case wsChoices:
      BackBut.Show();
      CheckListBox1.Show();
      Label1.SetText(kChoicesText);
      CheckClick();
      break;
    case wsDiskStart:
    case wsDisk1:
    case wsDisk2:
    case wsDisk3:
      if (DiskSteps()) DiskSteps()(*this);
      break;
    case wsInstallConfirm:
      Label1.SetText(InstallConfirmText(PackageVersion));
      break;
    case wsInstall:
      RunInstallStep();
      break;
    case wsNoChoice:
      break;
  }
}

void TInstForm::LeaveStep() {
  if (CurrentStep != wsChoices) return;
  CheckListBox1.Hide();
  NextBut.SetEnabled(true);
}

void TInstForm::GoNext() {
  if (CurrentStep == wsInstall || CurrentStep == wsNoChoice) {
    ui::Terminate();
    return;
  }
  LeaveStep();
  bool diskettes = CheckListBox1.checked(kDiskettesItem);
  bool install = CheckListBox1.checked(kInstallItem);
  switch (CurrentStep) {
    case wsChoices:
      CurrentStep = diskettes ? wsDiskStart : install ? wsInstallConfirm : wsNoChoice;
      break;
    case wsDisk3:
      if (!install) {  // "&Finish"
        ui::Terminate();
        return;
      }
      CurrentStep = wsInstallConfirm;
      break;
    default:
      CurrentStep = Following(CurrentStep);
      break;
  }
  ShowStep();
}

void TInstForm::GoBack() {
  if (CurrentStep == wsIntro) return;
  LeaveStep();
  if (IsDiskStep(CurrentStep) && CurrentStep != wsDiskStart) {
    CurrentStep = wsChoices;
  } else if (CurrentStep == wsInstallConfirm || CurrentStep == wsNoChoice) {
    CurrentStep = wsIntro;
  } else {
    CurrentStep = Preceding(CurrentStep);
  }
  ShowStep();
}

}  // namespace setup
