// SETUP.EXE: the program start and end of the Tallymate setup.
//
// Start: the shared units first (the suite configuration is read there),
// then the application title, the wizard window and the message loop. End:
// when the loop is over, main returns, and the exit chain of the shared
// units runs from the runtime's exit list, last registered first (the
// tournament database's hook before the player database's). A fatal error
// leaves through errors::StopProgram instead, which ends the process at once
// with exit code 0 and runs no hook.
#include <windows.h>

#include "setup/dos_setup.h"
#include "support/suite_config.h"
#include "ui/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  support::StartSuiteConfig();
  ui::SetTitle("Tallymate Setup");
  {
    setup::TInstForm form;
    setup::InstForm = &form;
    form.Show();
    ui::Run();
    setup::InstForm = nullptr;
  }
  return 0;
}
