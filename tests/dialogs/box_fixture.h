// A clean start for the message-box tests: drive C:, a program at
// C:\SUITE\PROG.EXE whose settings file gives the boxes' font size, and a
// script answering the boxes. At 9 points the headless font is 12 pixels
// high: 7 pixels per character, 16 pixels per line.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/box_script.h"
#include "common/temp_drives.h"
#include "dialogs/YesNoBoxU.h"
#include "platform/posix/test_support.h"
#include "support/settings_file.h"
#include "ui/headless/help_requests.h"

namespace testing_support {

class BoxTest : public ::testing::Test {
 protected:
  BoxTest() {
    platform::posix::SetProgramPath("C:\\SUITE\\PROG.EXE");
    support::FixSettingsFile();
    SetFontSize("9");
    ui::headless::ResetHelpRequests();
    dialogs::BoxAnsweredYes = false;
    dialogs::BoxCancelled = false;
  }

  void SetFontSize(const std::string& points) {
    TempDrives::WriteFile(drives_.Host('C', "SUITE/PROG.INI"), "[Global]\r\nViewFontSize=" + points + "\r\n");
  }

  const SeenForm& Only() {
    EXPECT_EQ(script_.seen().size(), 1u);
    static const SeenForm none;
    return script_.seen().empty() ? none : script_.seen().back();
  }

  TempDrives drives_{"C"};
  BoxScript script_;
};

}  // namespace testing_support
