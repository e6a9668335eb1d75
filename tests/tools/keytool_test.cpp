// keytool, run as a program on a script: a key file replaced by a second
// create or open line is closed first, with its cached pages and its header
// written, as the script's own close would.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/key_file_reader.h"
#include "common/temp_drives.h"
#include "common/tool_run.h"

namespace {

using testing_support::RunTool;
using testing_support::TempDrives;

TEST(KeytoolTest, ASecondCreateOrOpenLineClosesTheFileBeforeIt) {
  const std::string tool = testing_support::BuiltToolPath("keytool");
  ASSERT_FALSE(tool.empty()) << "keytool is not built beside this test program";
  TempDrives drives;
  for (const std::string second : {"create B.K1 3 0", "open A.K1 3 0"}) {
    SCOPED_TRACE(second);
    std::ofstream script(drives.root() + "/script.txt");
    script << "create A.K1 3 0\n";
    for (int n = 1; n <= 40; ++n) script << "insert 0000" << (n < 16 ? "0" : "") << std::hex << n << std::dec << " " << n << "\n";
    script << second << "\nclose\n";
    script.close();

    const testing_support::ToolRun run = RunTool(tool, "script.txt", drives.root());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto report = testing_support::ReadKeyFile(drives.root() + "/A.K1", 3, false);
    EXPECT_TRUE(report.sound()) << report.Describe();
    EXPECT_EQ(report.entries.size(), 40u);
  }
}

}  // namespace
