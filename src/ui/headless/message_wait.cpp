// Headless waiting: every input comes from the pump, so there is nothing to
// wait for.
#include "ui/message_wait.h"

namespace ui {

void WaitForMessage() {}

}  // namespace ui
