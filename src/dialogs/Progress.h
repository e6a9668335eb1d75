// The progress window (unit Progress): a small modeless window showing the
// progress of a long operation as a message, a bar and a percentage, with an
// optional Cancel button. The operation runs on the user-interface thread
// and calls StepProgress after its steps; messages are let through only
// inside these calls, so the window repaints and the button can be clicked.
// At most one progress window exists. This header keeps the unit's name, as
// the suite's other programs know it; the files behind it are named for
// what they hold.
#pragma once
#include <cstdint>
#include <string>

namespace dialogs {

// Set by the button; cleared by OpenProgress and by a CloseProgress that
// waits.
extern bool ProgressCancelled;

// Opens the window (or reuses and resets the open one) and shows it.
void OpenProgress(const std::string& message, const std::string& caption, bool show_cancel);

// Shows done out of total as a percentage (rounded, halves to the even
// neighbour; a done above the total shows 100%) and returns whether the user
// had asked to cancel before the call. A Cancel click handled during the call
// is returned by the next one. Messages are handled while the button is
// enabled; reaching 100% disables it. A total below 1 or a negative done
// changes nothing.
bool StepProgress(int32_t done, int32_t total);

// Closes the window; with wait_for_ok the button becomes "&OK" and the call
// returns only once it is pressed (or the end of the program is requested).
void CloseProgress(bool wait_for_ok);

// The button's click handler.
void ProgressCancel();

}  // namespace dialogs
