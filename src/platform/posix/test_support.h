// Hooks of the posix backend for tests: the drive table, the program's path,
// the beeps sounded and refused mappings. Each test sets what it needs for a
// clean start.
#pragma once
#include <map>
#include <string>

#include "platform/posix/dos_paths.h"

namespace platform::posix {

void SetProgramPath(const std::string& path);  // "" restores the real one
int BeepCount();
void ResetBeepCount();
// Makes every MappedView::Map fail, as on a file system that has no
// mappings; false restores them.
void RefuseMappings(bool refuse);

}  // namespace platform::posix
