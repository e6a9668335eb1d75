// The program's exit chain: the hooks that shared units run at a normal
// program end, after the message loop. A unit installs its hook by saving
// the current head and putting its own routine there; when its routine runs
// it first puts the saved head back, so the chain goes on with the hook
// installed before it. The last hook installed runs first. A program that
// stops through errors::StopProgram runs none of them.
#pragma once

namespace support {

using ExitHook = void (*)();

// The head of the chain; nullptr when it is empty.
extern ExitHook ExitProcedure;

// Runs the chain until it is empty: takes the head, clears it, calls it.
void RunExitChain();

}  // namespace support
