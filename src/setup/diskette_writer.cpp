// The diskette steps and the writing of one diskette.
#include "setup/diskette_writer.h"

#include <cassert>
#include <cstdint>
#include <optional>

#include "platform/file_system.h"
#include "platform/process.h"
#include "setup/copy_failure.h"
#include "setup/diskette_id_file.h"
#include "setup/diskette_texts.h"
#include "setup/diskette_wipe.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_box.h"
#include "setup/setup_state.h"
#include "support/paths.h"
#include "ui/application.h"

namespace setup {
namespace {

using enum TWizardStep;

TWizardStep DisketteStep(int n) { return TWizardStep(int(wsDisk1) + n - 1); }

// A failed check: beep, tell the user, and go back for the same diskette.
bool Refuse(TInstForm& form, int n, const char* message) {
  platform::MessageBeep(platform::BeepKind::kDefault);
  ShowSetupBox(message, ui::ErrorBoxButtons::kOk);
  StepBackFromDiskette(form, n);
  return false;
}

bool IsFullSizeDiskette() {
  int64_t total = 0, free = 0;
  return platform::GetDiskSize(kDisketteRoot, total, free) && total > kLargestWrongDensity;
}

// Asks before a diskette holding anything is wiped, and wipes it. False
// when the diskette is to be left alone: the answer was not Yes, the wipe
// failed (the step is then back), or Cancel was pressed during it.
bool MadeEmpty(TInstForm& form, int n) {
  std::optional<DiskEntry> first = FirstDiskEntry(kDisketteRoot);
  if (!first) return true;
  platform::MessageBeep(platform::BeepKind::kDefault);
  if (ShowSetupBox(kNotEmptyText, ui::ErrorBoxButtons::kYesNo) != ui::BoxAnswer::kYes) {
    StepBackFromDiskette(form, n);
    return false;
  }
  switch (WipeDiskette(*first)) {
    case WipeResult::kWiped:
      return true;
    case WipeResult::kFailed:
      StepBackFromDiskette(form, n);
      return false;
    case WipeResult::kCancelled:
      return false;  // the program is ending: Back and Next stay hidden
  }
  return false;
}

// The text after diskette n was written.
void AnnounceWritten(TInstForm& form, int n) {
  if (n < 3) {
    form.Label1.SetText(InsertDiskText(n + 1));
    return;
  }
  form.Label1.SetText(DisksCreatedText(PackageVersion));
  if (!form.CheckListBox1.checked(kInstallItem)) {
    form.NextBut.SetCaption(kFinishCaption);
    form.CanBut.Hide();
  }
}

}  // namespace

void RestoreStepButtons(TInstForm& form, int n) {
  if (n == 1 || n == 2) form.BackBut.Show();
  form.NextBut.Show();
  form.NextBut.SetFocus();
}

void StepBackFromDiskette(TInstForm& form, int n) {
  CurrentStep = TWizardStep(int(DisketteStep(n)) - 1);
  RestoreStepButtons(form, n);
}

bool WriteDiskette(TInstForm& form, int n) {
  assert(n >= 1 && n <= 3);
  form.BackBut.Hide();
  form.NextBut.Hide();
  if (!support::DirExists(kDisketteRoot)) return Refuse(form, n, kNoDisketteText);
  if (!IsFullSizeDiskette()) return Refuse(form, n, kWrongDensityText);
  if (!MadeEmpty(form, n)) return false;
  if (CancelFlag) return false;
  {
    // Diskettes go bad: each file written is read back, as copy /v does.
    ReadBackCopies verified;
    CopyDiskIdFile(n);
    ExtractPart(n, kDisketteRoot);
  }
  RestoreStepButtons(form, n);
  return true;
}

void ShowDiskStep(TInstForm& form, TWizardStep step) {
  if (step == wsDiskStart) {
    form.BackBut.Show();
    form.NextBut.Show();
    form.NextBut.SetFocus();
    form.Label1.SetText(kDiskStartText);
    PrepareDiskIdFile();
    return;
  }
  int n = int(step) - int(wsDisk1) + 1;
  assert(n >= 1 && n <= 3);
  if (!WriteDiskette(form, n)) return;
  // A diskette with a failed copy is not announced as written, nor one
  // left incomplete by Cancel.
  if (ReportPendingCopyFailure() || CancelFlag) return;
  AnnounceWritten(form, n);
}

}  // namespace setup
