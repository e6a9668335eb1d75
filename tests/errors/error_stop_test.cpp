// Reports and stops end the process at once with exit code 0: no exit
// handler runs, and the log, the boxes and the repair offer come first.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/box_script.h"
#include "common/temp_drives.h"
#include "errors/stamped_log.h"
#include "errors/error_handler.h"
#include "errors/repair_offer.h"
#include "platform/error_codes.h"

namespace {

using testing_support::TempDrives;
using testing_support::BoxScript;

// Host paths the dying child writes to, for the parent to read.
std::string exit_marker;
std::string repair_marker;
// The boxes of the running test.
BoxScript* boxes = nullptr;

void MarkExitChainRan() {
  if (FILE* f = std::fopen(exit_marker.c_str(), "w")) std::fclose(f);
}

// The repair the offer runs when confirmed: it writes down every box shown
// so far (title and message), so the parent sees what the report showed.
void RecordingRepair() {
  if (FILE* f = std::fopen(repair_marker.c_str(), "w")) {
    for (const testing_support::SeenForm& box : boxes->seen())
      std::fprintf(f, "%s|%s\n", box.caption.c_str(), box.message.c_str());
    std::fclose(f);
  }
}

class ProgramStop : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes = &boxes_;
    exit_marker = drives_.Host('C', "exit-chain-ran");
    repair_marker = drives_.Host('C', "repair-ran");
    errors::SetRepairHandler(RecordingRepair);
  }
  void TearDown() override {
    errors::SetRepairHandler(nullptr);
    boxes = nullptr;
  }

  std::string Log() const {
    return testing_support::Unstamped(TempDrives::ReadFile(drives_.Host('C', "SYSTEM.ERR")));
  }

  TempDrives drives_{"C"};
  BoxScript boxes_;
};

TEST_F(ProgramStop, StopProgramSkipsTheExitChain) {
  EXPECT_EXIT(
      {
        std::atexit(MarkExitChainRan);
        errors::StopProgram();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(TempDrives::Exists(exit_marker));
}

TEST_F(ProgramStop, NegativeCodeOffersRepairAfterTheReport) {
  EXPECT_EXIT(
      {
        std::atexit(MarkExitChainRan);
        errors::ReportError(-100, "C:\\TM\\PLAYERN.DAT");
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(TempDrives::Exists(exit_marker));
  EXPECT_EQ(TempDrives::ReadFile(repair_marker),
            "Press ENTER or Click OK|An error has occured: 100\rDisk read error or read beyond end of file\r"
            "File: C:\\TM\\PLAYERN.DAT\n"
            "Press ENTER (OK) or ESC (Cancel)|Press Enter to re-index (repair) the data base\n");
  EXPECT_NE(Log().find(": An error has occured: 100\r\n"), std::string::npos);
}

TEST_F(ProgramStop, CancelledRepairOfferStillStops) {
  EXPECT_EXIT(
      {
        boxes_.Press(ui::Key::kEnter);
        boxes_.Press(ui::Key::kEscape);
        errors::ReportError(-100, "X.DAT");
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(TempDrives::Exists(repair_marker));
  EXPECT_FALSE(Log().empty());
}

TEST_F(ProgramStop, PositiveCodeMakesNoOffer) {
  EXPECT_EXIT(errors::ReportError(1004, ""), ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(TempDrives::Exists(repair_marker));
  EXPECT_EQ(Log(), "<stamp>: An error has occured: 1004\r\nBad index file - Repair data base (Reindex)\r\n");
}

TEST_F(ProgramStop, PendingIoResultIsReported) {
  EXPECT_EXIT(
      {
        platform::SetIoResult(platform::kNotReady);
        errors::CheckIoResult("A:\\DISK1");
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(Log().find("An error has occured: 21\r\nDrive not ready\r\nFile: A:\\DISK1\r\n"), std::string::npos);
  EXPECT_FALSE(TempDrives::Exists(repair_marker));
}

TEST_F(ProgramStop, LogLineWithStopAppendsThenStops) {
  EXPECT_EXIT(
      {
        std::atexit(MarkExitChainRan);
        errors::LogLine("Data base version change.  ReIndex.", true);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(TempDrives::Exists(exit_marker));
  EXPECT_EQ(Log(), "<stamp>Data base version change.  ReIndex.\r\n");
}

}  // namespace
