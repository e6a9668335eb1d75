// A clean start for the selection-list tests: drive C:, a program at
// C:\SUITE\PROG.EXE whose settings file sets 9 points (12-pixel headless
// font: 7 pixels per character, 16 per line, so rows are 16 high), and a
// hook that acts on the list window while it is shown modally and records
// what it showed.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/temp_drives.h"
#include "dialogs/VListBox.h"
#include "dialogs/vlist_box_form.h"
#include "platform/posix/test_support.h"
#include "support/settings_file.h"
#include "ui/headless/headless.h"
#include "ui/headless/help_requests.h"

namespace testing_support {

// What the list window looked like when it was shown.
struct SeenList {
  std::string caption;
  ui::Rect bounds;
  ui::Size client;
  ui::Rect list;
  ui::Rect ok, cancel, help;
  bool help_visible = false;
  bool scroll_bars = false;
  int row_count = 0, row_height = 0, current = -1, top = -1, tab_stop = 0;
  bool ok_default = false, cancel_is_cancel = false;
  bool list_focused = false;
};

class ListTest : public ::testing::Test {
 protected:
  ListTest() {
    platform::posix::SetProgramPath("C:\\SUITE\\PROG.EXE");
    support::FixSettingsFile();
    TempDrives::WriteFile(drives_.Host('C', "SUITE/PROG.INI"), "[Global]\r\nViewFontSize=9\r\n");
    ui::headless::ResetHelpRequests();
    dialogs::ListItemKind = 0;
    dialogs::ChosenItemText.clear();
    dialogs::TypeAheadText.clear();
  }

  // The user's actions on the shown window; the window closes with
  // kResultCancel afterwards when they leave it open.
  void OnShown(std::function<void(dialogs::TVListBoxForm&)> act) {
    ui::headless::OnModal([this, act](ui::Form& form) {
      auto& list_form = static_cast<dialogs::TVListBoxForm&>(form);
      seen_ = Record(list_form);
      act(list_form);
    });
  }

  static SeenList Record(dialogs::TVListBoxForm& f) {
    SeenList s;
    s.caption = f.caption();
    s.bounds = f.bounds();
    s.client = f.ClientSize();
    s.list = f.VListBox.bounds();
    s.ok = f.OKButton.bounds();
    s.cancel = f.CanButton.bounds();
    s.help = f.HelpBut.bounds();
    s.help_visible = f.HelpBut.visible();
    s.scroll_bars = f.VListBox.scroll_bars();
    s.row_count = f.VListBox.row_count();
    s.row_height = f.VListBox.row_height();
    s.current = f.VListBox.item_index();
    s.top = f.VListBox.top_index();
    s.tab_stop = f.VListBox.tab_stop();
    s.ok_default = f.OKButton.is_default();
    s.cancel_is_cancel = f.CanButton.is_cancel();
    s.list_focused = f.VListBox.Focused();
    return s;
  }

  TempDrives drives_{"C"};
  SeenList seen_;
};

}  // namespace testing_support
