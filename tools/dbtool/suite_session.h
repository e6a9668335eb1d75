// What the commands that run the suite's own units (generate, repair) set up
// first: the folder as those units see it, the configuration pointing at
// it, engine errors reported on the console, and the suite's boxes printed
// one a line and answered with Enter.
#pragma once
#include <string>

namespace dbtool {

// Points the configuration's working and player folders at the host folder,
// with tournament mode as asked; engine errors and stops of the suite's
// units end the command with status 1. Returns the folder as the suite's
// units see it, ending in a backslash; "" (after a message) when it cannot
// be used.
std::string StartSuiteSession(const std::string& host_folder, bool tournament);

// A box's message as one console line: its carriage returns become " | ".
std::string BoxLine(const std::string& message);

}  // namespace dbtool
