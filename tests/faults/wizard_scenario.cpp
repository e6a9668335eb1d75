// The setup scenarios' drives, package and wizard.
#include "faults/wizard_scenario.h"

#include <filesystem>

#include "platform/posix/test_support.h"
#include "setup/file_copier.h"
#include "setup/package_bytes.h"
#include "setup/setup_state.h"
#include "ui/headless/headless.h"

namespace faults_test {

using testing_support::TempDrives;

namespace {

// Every packaged file carries this version and stamp, so every run unpacks the same bytes.
constexpr char kVersion[] = "7.42";
constexpr uint32_t kDate = (44u << 25) | (3u << 21) | (5u << 16) | (10u << 11) | (20u << 5) | 15u;

}  // namespace

// The derived scenario reads the tree after this, so these package files become part of start_ and
// Prepare rewrites them before every run.
WizardScenario::WizardScenario(const std::string& letters)
    : drives_(letters), boxes_(drives_.root() + "/boxes.txt") {
  // INSTALL.EXE and A.DAT (several chunks) in part 1, B.DAT in part 2,
  // C.DAT (more chunks) in part 3.
  TempDrives::WriteFile(Host('C', "SETUP\\DISK1.EXE"),
                        package_bytes::Disk1(kVersion, {"LEAD.EXE", "new lead", kDate},
                                             {{"INSTALL.EXE", "new installer", kDate},
                                              {"A.DAT", package_bytes::Pattern(9000, 11), kDate}}));
  TempDrives::WriteFile(Host('C', "SETUP\\DISK2.BIN"), package_bytes::Part(kVersion, {{"B.DAT", "new bravo", kDate}}));
  TempDrives::WriteFile(Host('C', "SETUP\\DISK3.BIN"),
                        package_bytes::Part(kVersion, {{"C.DAT", package_bytes::Pattern(70000, 12), kDate}}));
}

// Clears the process-wide hook and program path that OpenWizard sets, so a later test does not
// inherit them.
WizardScenario::~WizardScenario() {
  setup::SetDiskStepHandler(nullptr);
  platform::posix::SetProgramPath("");
}

void WizardScenario::Prepare() {
  WriteTree(drives_.root(), start_);
  // Removed so that a run ending before KeepBoxes cannot report an earlier run's boxes.
  std::filesystem::remove(boxes_);
}

std::unique_ptr<setup::TInstForm> WizardScenario::OpenWizard() {
  // The setup state is global, so every run, including a rerun in a new child, starts from the
  // intro step with no failed copy remembered.
  setup::ResetSetupState();
  setup::FailedCopy = {};
  setup::CurrentStep = setup::TWizardStep::wsIntro;
  setup::SetDiskStepHandler(nullptr);
  platform::posix::SetProgramPath("C:\\SETUP\\SETUP.EXE");
  ui::headless::Reset();
  started_ = false;
  auto form = std::make_unique<setup::TInstForm>();
  // The installer is never launched; the starter only records that it was started, and Work
  // reports kDone from that flag.
  form->DoRun.starter = [this](const std::string&, const std::string&) { return started_ = true; };
  form->Show();
  return form;
}

void WizardScenario::KeepBoxes() const {
  std::string shown;
  // The boxes go to a host file because the child that showed them exits; the parent reads them
  // through BoxesShown.
  for (const auto& box : ui::headless::ShownBoxes()) shown += box.text + "\n";
  TempDrives::WriteFile(boxes_, shown);
}

std::string WizardScenario::BoxesShown() const { return TempDrives::ReadFile(boxes_); }

std::vector<std::string> WizardScenario::NeitherOldNorNew(
    const std::string& folder, const std::function<bool(const std::string&)>& may_differ) const {
  std::vector<std::string> found;
  const FileTree after = ReadTree(drives_.root());
  for (const std::string& name : Differences(start_, after, [&](const std::string& n) {
         // may_differ may be empty, and then every changed file in the folder is checked.
         return n.starts_with(folder) && !(may_differ && may_differ(n));
       })) {
    const auto now = after.find(name), fresh = result_.find(name);
    // A changed file passes only if it matches what the run without faults left. A file deleted
    // now, or left nowhere by that run, is reported.
    if (now == after.end() || fresh == result_.end() || now->second != fresh->second)
      found.push_back(name + " is neither as it was nor as a run without faults left it");
  }
  return found;
}

}  // namespace faults_test
