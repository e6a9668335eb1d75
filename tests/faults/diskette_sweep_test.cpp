// Sweeps over writing the first install diskette: the wizard's diskette
// item alone, drive A: an empty diskette (a host folder).
//
// After a failure the diskette is not announced as written (the next
// diskette's text is not shown) and its failure's box is; a diskette
// announced is whole. After a crash a rerun (agreeing to wipe what the
// crash left on the diskette) writes it whole.
#include <gtest/gtest.h>

#include "faults/child_run.h"
#include "faults/wizard_scenario.h"
#include "ui/application.h"
#include "ui/headless/headless.h"

namespace faults_test {
namespace {

constexpr const char* kDiskette = "a/";

class DisketteScenario : public WizardScenario {
 public:
  DisketteScenario() : WizardScenario("CDEA") { start_ = ReadTree(drives_.root()); }

  std::string Name() const override { return "install diskette"; }

  // Start, the diskette item alone, Next to the diskettes' first page, Next
  // to write diskette 1.
  int Work() override {
    auto form = OpenWizard();
    if (!ui::Terminated()) form->GoNext();
    ui::CheckListBox& list = form->CheckListBox1;
    if (ui::Terminated() || list.count() <= setup::kInstallItem) {  // the start failed and ended the setup
      KeepBoxes();
      return kStopped;
    }
    if (!list.checked(setup::kDiskettesItem)) list.ClickItem(setup::kDiskettesItem, true);
    if (list.checked(setup::kInstallItem)) list.ClickItem(setup::kInstallItem, true);
    form->GoNext();
    ui::headless::QueueBoxAnswer(ui::BoxAnswer::kYes);  // wipe what is on the diskette
    form->GoNext();
    KeepBoxes();
    return form->Label1.text().starts_with("Insert empty floppy disk 2") ? kDone : kStopped;
  }

  std::vector<std::string> Check(int status, Trial) override {
    std::vector<std::string> found;
    const auto differ = Differences(result_, ReadTree(drives_.root()), OnDiskette);
    if (status == kDone) {
      if (!differ.empty()) found.push_back("announced as written, but the diskette differs: " + Join(differ));
      return found;
    }
    const std::string boxes = BoxesShown();
    if (status == kStopped && boxes.empty()) found.push_back("not announced, and no box said why");
    if (status == platform::posix::faults::kCrashedStatus) {
      const int rerun = RunInChild([this] { return Work(); });
      const auto now = Differences(result_, ReadTree(drives_.root()), OnDiskette);
      if (rerun != kDone || !now.empty())
        found.push_back("the rerun ended with " + std::to_string(rerun) + ", differing in " + Join(now) +
                        "; boxes: " + BoxesShown());
    }
    return found;
  }

 private:
  static bool OnDiskette(const std::string& name) { return name.starts_with(kDiskette); }
};

TEST(DisketteSweep, EveryIndexOfEveryTrialKeepsTheInvariants) {
  DisketteScenario scenario;
  ExpectSweepKeepsInvariants(scenario);
}

// Faults the sweep found, kept as cases of this scenario: each was a
// diskette announced as written with files missing.
TEST(DisketteSweep, FaultsFoundStayMended) {
  DisketteScenario scenario;
  using platform::posix::faults::Op;
  ExpectPointsMended(scenario, {{"the part cannot be opened for an entry's header", 113, Trial::kError, Op::kOpen},
                                {"an entry's header cannot be read", 114, Trial::kError, Op::kRead},
                                {"the part cannot be listed for its size", 117, Trial::kError, Op::kListing},
                                {"the part's attributes cannot be read", 118, Trial::kError, Op::kAttributes}});
}

// A read of the part that the host cut short (a signal, a network share)
// was taken for the part's end: the diskette was announced with files
// missing or cut. The platform now reads on to the end of the file. The
// indexes count the reads: the part's first blocks and its last.
TEST(DisketteSweep, ShortReadsOfThePartStayMended) {
  DisketteScenario scenario;
  ExpectPointsMended(scenario, {{"the first block of entries", 15, Trial::kShort},
                                {"the block after it", 16, Trial::kShort},
                                {"a block of an entry's data", 17, Trial::kShort},
                                {"a block of the last entry", 24, Trial::kShort},
                                {"the block after the last", 25, Trial::kShort}});
}

}  // namespace
}  // namespace faults_test
