// The setup wizard: the window InstForm of class TInstForm, its steps and
// their transitions, the start-up sequence, the installation search, the
// environment files and the install step.
//
// Everything runs on the user-interface thread inside the form's event
// handlers. Copies pump the message queue, so Cancel can run in the middle
// of a step; it sets CancelFlag (setup_state.h), which silences every
// later step: ShowStep shows nothing while it is set.
#pragma once
#include <functional>
#include <string>

#include "ui/button.h"
#include "ui/check_list_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace setup {

// The steps in wizard order: the next step of a step is the one below it.
enum class TWizardStep {
  wsIntro,
  wsChoices,
  wsDiskStart,
  wsDisk1,
  wsDisk2,
  wsDisk3,
  wsInstallConfirm,
  wsInstall,
  wsNoChoice,
};

// The step on show.
extern TWizardStep CurrentStep;

// Items of the choice list.
constexpr int kDiskettesItem = 0;
constexpr int kInstallItem = 1;

// Starts a program file detached: "open", normal window, in a working
// folder, without waiting and without any error display.
struct TProgramStarter {
  std::string FileName;
  std::string StartDir;
  // The platform's starter; replaceable so that a test can see the start.
  std::function<bool(const std::string& program, const std::string& folder)> starter;
  bool Execute() const;
};

class TInstForm : public ui::Form {
 public:
  TInstForm();
  ~TInstForm() override;

  ui::Panel Panel1{this, "Panel1"};
  ui::Label Label1{&Panel1, "Label1"};
  ui::CheckListBox CheckListBox1{&Panel1, "CheckListBox1"};
  ui::Button BackBut{this, "BackBut"};
  ui::Button NextBut{this, "NextBut"};
  ui::Button CanBut{this, "CanBut"};
  TProgramStarter DoRun;

  // Event handlers.
  void Initialize();
  void GoNext();
  void GoBack();
  void DoCancel();
  void CheckClick();

  // Internal operations.
  void ShowStep();
  void LeaveStep();
  void FillChoiceList();

 private:
  void PlaceControls();
  void LayOut();
  void RunInstallStep();
};

// The wizard window while the program runs (null before and after).
extern TInstForm* InstForm;

// The diskette writer's handling of the four diskette steps; ShowStep hands
// them over. Unset, those steps show nothing.
using DiskStepHandler = std::function<void(TInstForm& form)>;
void SetDiskStepHandler(DiskStepHandler handler);

// Tries the drives C to Z in order and stops at the first with an
// installation (InstallDir is then its folder); empties InstallDir when none
// has one. Sets CurrentStep to wsIntro either way.
bool FindInstallation();
// True when letter:\TALLYMAT is a folder holding SCORE.OVR and DRIM3.EXE;
// sets InstallDir to that folder with a final backslash either way.
bool HasInstallation(char letter);

}  // namespace setup
