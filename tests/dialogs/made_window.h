// The window the headless backend made last for a form, and the look each
// kind of dialog must have, bit by bit.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ui/headless/headless.h"
#include "ui/window_style.h"

namespace testing_support {

// The last window made for the form of that name.
inline ui::headless::MadeWindow LastWindowOf(const std::string& form) {
  const auto& made = ui::headless::MadeWindows();
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (it->form == form) return *it;
  ADD_FAILURE() << "no window was made for " << form;
  return {};
}

// A caption and a single fixed border; no system menu, no minimise,
// maximise or close button, no sizing frame; owned.
inline void ExpectFixedDialog(const ui::WindowStyle& s) {
  using namespace ui::window_style;
  EXPECT_EQ(s.style & kCaption, kCaption);
  EXPECT_EQ(s.style & (kSystemMenu | kMinimizeBox | kMaximizeBox | kSizingFrame), 0u);
  EXPECT_EQ(s.ex_style & kExDialogModalFrame, 0u);
  EXPECT_TRUE(s.owned);
}

// A caption, a dialog frame and a minimise button; the system menu that the
// button needs has Close greyed; no maximise button, no sizing frame; owned.
inline void ExpectMinimizableDialog(const ui::WindowStyle& s) {
  using namespace ui::window_style;
  EXPECT_EQ(s.style & (kCaption | kSystemMenu | kMinimizeBox), kCaption | kSystemMenu | kMinimizeBox);
  EXPECT_EQ(s.style & (kMaximizeBox | kSizingFrame), 0u);
  EXPECT_EQ(s.ex_style & kExDialogModalFrame, kExDialogModalFrame);
  EXPECT_TRUE(s.close_greyed);
  EXPECT_TRUE(s.owned);
}

}  // namespace testing_support
