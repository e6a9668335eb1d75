// The application object of the UI layer: the message pump, the end request
// and the platform's error box.
//
// Ending is a request: Terminate() posts a quit to the message loop, the
// handler that asked for it runs to its own end, and the loop ends when
// control is back in it.
#pragma once
#include <string>

namespace ui {

// Handles every pending message (clicks and keys waiting in the queue).
void ProcessMessages();

// Posts the end request; Terminated() is true from then on.
void Terminate();
bool Terminated();

enum class ErrorBoxButtons { kOk, kYesNo };
enum class BoxAnswer { kOk, kYes, kNo, kClosed };

// The platform's modal message box of the error kind: caption "Error", stop
// icon, centred on the screen.
BoxAnswer ShowErrorBox(const std::string& text, ErrorBoxButtons buttons);

}  // namespace ui
