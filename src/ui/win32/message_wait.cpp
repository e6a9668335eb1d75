// Win32 waiting: sleeps in the message queue until input arrives.
#include <windows.h>

#include "ui/message_wait.h"

namespace ui {

void WaitForMessage() { WaitMessage(); }

}  // namespace ui
