// SETUP.EXE's switches: what each argument list means.
#include "setup/command_line.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, SwitchesAndUsageErrors) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool unattended, help;
    std::string log, problem;
  } cases[] = {
      {"none: the wizard", {}, false, false, "", ""},
      {"/S", {"/S"}, true, false, "", ""},
      {"any case", {"/s", "/log=C:\\Setup.log"}, true, false, "C:\\Setup.log", ""},
      {"a log path with spaces, as the C runtime splits it", {"/LOG=C:\\My Logs\\setup.log", "/S"}, true, false,
       "C:\\My Logs\\setup.log", ""},
      {"/LOG without /S: the wizard, logged", {"/LOG=A.LOG"}, false, false, "A.LOG", ""},
      {"/?", {"/?"}, false, true, "", ""},
      {"/? beside /S", {"/S", "/?"}, true, true, "", ""},
      {"/LOG without a path", {"/LOG"}, false, false, "", "The switch /LOG needs a file: /LOG=PATH."},
      {"/LOG= with nothing", {"/S", "/LOG="}, true, false, "", "The switch /LOG needs a file: /LOG=PATH."},
      {"an unknown switch", {"/SILENT"}, false, false, "", "The switch /SILENT is not known."},
      {"a word", {"install"}, false, false, "", "The switch install is not known."},
      {"the first problem told, /S after it still seen", {"/X", "/Y", "/S"}, true, false, "",
       "The switch /X is not known."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup::SetupOptions options = setup::ParseSetupArguments(c.arguments);
    EXPECT_EQ(options.unattended, c.unattended);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.log, c.log);
    EXPECT_EQ(options.problem, c.problem);
  }
}

TEST(CommandLineTest, SwitchesTextNamesEverySwitchAndTheExitCodes) {
  std::string text = setup::SwitchesText();
  for (const char* word : {"/S", "/LOG=PATH", "/?", "0 success", "1 failure", "2 Cancel"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  EXPECT_EQ(setup::SwitchesText("The switch /X is not known."), "The switch /X is not known.\r\r" + text);
}

}  // namespace
