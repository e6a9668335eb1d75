// Hooks of the posix backend for tests: the drive table, the program's path
// and the beeps sounded. Each test sets what it needs for a clean start.
#pragma once
#include <map>
#include <string>

#include "platform/posix/dos_paths.h"

namespace platform::posix {

void SetProgramPath(const std::string& path);  // "" restores the real one
int BeepCount();
void ResetBeepCount();

}  // namespace platform::posix
