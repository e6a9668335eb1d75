// A setup folder with a package on temporary drives, and the wizard on the
// headless UI, for the wizard's tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/temp_drives.h"
#include "platform/posix/test_support.h"
#include "setup/dos_setup.h"
#include "setup/file_copier.h"
#include "setup/setup_state.h"
#include "setup/package_bytes.h"
#include "ui/headless/headless.h"

namespace wizard_testing {

inline constexpr char kVersion[] = "7.42";
// A date in the package: 2024-03-05 10:20:30.
inline constexpr uint32_t kEntryDate = (44u << 25) | (3u << 21) | (5u << 16) | (10u << 11) | (20u << 5) | 15u;

struct Start {
  std::string program;
  std::string folder;
};

class WizardTest : public ::testing::Test {
 protected:
  WizardTest() { Fresh(); }
  ~WizardTest() override {
    form_.reset();
    setup::SetDiskStepHandler(nullptr);
  }

  // A clean start: new empty drives C, D and E, the setup program in
  // C:\SETUP, no wizard, every process-wide state back to its start.
  void Fresh() {
    form_.reset();
    starts_.clear();
    drives_.reset();
    drives_ = std::make_unique<testing_support::TempDrives>("CDE");
    setup::ResetSetupState();
    setup::FailedCopy = {};
    setup::CurrentStep = setup::TWizardStep::wsIntro;
    setup::SetDiskStepHandler(nullptr);
    platform::posix::SetProgramPath("C:\\SETUP\\SETUP.EXE");
  }

  std::string Host(char drive, const std::string& relative) const { return drives_->Host(drive, relative); }
  std::string SetupFile(const std::string& name) const { return Host('C', "SETUP\\" + name); }

  // The three parts: INSTALL.EXE and A.DAT in part 1, B.DAT in part 2,
  // C.DAT (large: several chunks) in part 3.
  void WritePackage(const std::string& version2 = kVersion, const std::string& version3 = kVersion) {
    WriteParts(false, version2, version3);
  }
  // The same package, its parts led by checksum entries.
  void WriteCheckedPackage() { WriteParts(true, kVersion, kVersion); }

  // Makes the wizard, shows it (which runs its start-up) and records the
  // installer starts instead of starting anything.
  setup::TInstForm& Open() {
    form_ = std::make_unique<setup::TInstForm>();
    form_->DoRun.starter = [this](const std::string& program, const std::string& folder) {
      starts_.push_back({program, folder});
      return true;
    };
    form_->Show();
    return *form_;
  }

  std::string Label1() const { return form_->Label1.text(); }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : ui::headless::ShownBoxes()) texts.push_back(box.text);
    return texts;
  }

  std::unique_ptr<testing_support::TempDrives> drives_;
  std::unique_ptr<setup::TInstForm> form_;
  std::vector<Start> starts_;

 private:
  void WriteParts(bool checked, const std::string& version2, const std::string& version3) {
    using package_bytes::Entry;
    auto part = checked ? package_bytes::CheckedPart : package_bytes::Part;
    auto disk1 = checked ? package_bytes::CheckedDisk1 : package_bytes::Disk1;
    testing_support::TempDrives::WriteFile(
        SetupFile("DISK1.EXE"),
        disk1(kVersion, {"LEAD.EXE", "lead program", kEntryDate},
              {{"INSTALL.EXE", "installer", kEntryDate}, {"A.DAT", "alpha", kEntryDate}},
              package_bytes::kDefaultMarkerAt));
    testing_support::TempDrives::WriteFile(SetupFile("DISK2.BIN"), part(version2, {{"B.DAT", "bravo", kEntryDate}}));
    testing_support::TempDrives::WriteFile(SetupFile("DISK3.BIN"),
                                           part(version3, {{"C.DAT", package_bytes::Pattern(20000), kEntryDate}}));
  }
};

}  // namespace wizard_testing
