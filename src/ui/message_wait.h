// Waiting for input: for loops that keep handling messages until the user
// answers, without spinning.
#pragma once

namespace ui {

// Returns when a message is waiting to be handled (at once in the headless
// backend, where nothing arrives from outside).
void WaitForMessage();

}  // namespace ui
