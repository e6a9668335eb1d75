// The four pkgtool commands. Each takes the arguments behind its name and
// returns the exit status: 0 done (or sound), 1 failed (or unsound), 2 the
// command line was not understood.
#pragma once
#include <string>
#include <vector>

namespace pkgtool {

using Arguments = std::vector<std::string>;

int RunBuild(const Arguments& args);
int RunList(const Arguments& args);
int RunVerify(const Arguments& args);
int RunExtract(const Arguments& args);

// Prints a message to the error stream as "pkgtool: <text>".
void Complain(const std::string& text);

}  // namespace pkgtool
