// Running one of the native command-line tools as a program, the way a user
// does, with its exit status and both output streams captured.
#pragma once
#include <string>

namespace testing_support {

struct ToolRun {
  int status;  // the exit status; -1 when the program did not exit normally
  std::string out, err;
};

// The path of tools/NAME built beside this test program (the test programs
// live in a sibling folder of tools/); empty when it is not built.
std::string BuiltToolPath(const std::string& name);

// Runs "'TOOL' ARGUMENTS" through the shell in the folder `scratch`, where
// its output is kept in out.txt and err.txt. The arguments are shell text.
// With `out_file` the standard output goes there instead (out stays empty),
// for instance to /dev/full, where every write fails.
ToolRun RunTool(const std::string& tool, const std::string& arguments, const std::string& scratch,
                const std::string& out_file = "");

}  // namespace testing_support
