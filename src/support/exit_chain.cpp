// The program's exit chain.
#include "support/exit_chain.h"

namespace support {

ExitHook ExitProcedure = nullptr;

void RunExitChain() {
  while (ExitProcedure != nullptr) {
    ExitHook hook = ExitProcedure;
    ExitProcedure = nullptr;
    hook();
  }
}

}  // namespace support
