// Running the native tools from the tests.
#include "common/tool_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "common/temp_drives.h"

namespace testing_support {

namespace fs = std::filesystem;

std::string BuiltToolPath(const std::string& name) {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  for (const fs::path& candidate : {here / ".." / "tools" / name, here / "tools" / name})
    if (fs::exists(candidate) && !fs::is_directory(candidate)) return fs::canonical(candidate).string();
  return "";
}

ToolRun RunTool(const std::string& tool, const std::string& arguments, const std::string& scratch,
                const std::string& out_file) {
  const std::string out = scratch + "/out.txt", err = scratch + "/err.txt";
  fs::remove(out);
  const std::string command = "cd '" + scratch + "' && '" + tool + "' " + arguments + " >'" +
                              (out_file.empty() ? out : out_file) + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TempDrives::ReadFile(out), TempDrives::ReadFile(err)};
}

}  // namespace testing_support
