// What the setup's scenarios of the sweeps share: drives C, D and E (and A
// for diskettes) in a temporary folder, a package of three parts in
// C:\SETUP (parts of several chunks), the starting files kept as a tree, and
// a child that walks the wizard on the headless UI and writes the boxes it
// showed to a host file.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/temp_drives.h"
#include "faults/file_tree.h"
#include "faults/sweep.h"
#include "setup/dos_setup.h"

namespace faults_test {

class WizardScenario : public Scenario {
 protected:
  explicit WizardScenario(const std::string& letters);
  ~WizardScenario() override;

  void Prepare() override;
  void Learn() override { result_ = ReadTree(drives_.root()); }

  // The wizard, shown, in a clean setup state; the installer's start is
  // recorded in started_ instead of made.
  std::unique_ptr<setup::TInstForm> OpenWizard();
  // The boxes shown so far, one a line, into the boxes file.
  void KeepBoxes() const;
  std::string BoxesShown() const;

  std::string Host(char drive, const std::string& name) const { return drives_.Host(drive, name); }
  // The files below a folder of the drives' root ("d/tallymat/") that are
  // neither as they started nor as a run without faults left them, or that
  // are left besides those; but for the names `may_differ` takes.
  std::vector<std::string> NeitherOldNorNew(const std::string& folder,
                                            const std::function<bool(const std::string&)>& may_differ = nullptr) const;

  testing_support::TempDrives drives_;
  FileTree start_, result_;
  bool started_ = false;

 private:
  std::string boxes_;
};

}  // namespace faults_test
