// Reading SETUP.EXE's command line.
#include "setup/command_line.h"

#include <cctype>

namespace setup {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

constexpr char kLogSwitch[] = "/LOG=";

}  // namespace

SetupOptions ParseSetupArguments(const std::vector<std::string>& arguments) {
  SetupOptions options;
  for (const std::string& argument : arguments) {
    std::string upper = Upper(argument);
    if (upper == "/S") {
      options.unattended = true;
    } else if (upper == "/?") {
      options.help = true;
    } else if (upper.starts_with(kLogSwitch) && argument.size() > sizeof kLogSwitch - 1) {
      options.log = argument.substr(sizeof kLogSwitch - 1);
    } else if (!options.problem.empty()) {
      continue;  // the first problem is the one told
    } else if (upper == "/LOG" || upper == kLogSwitch) {
      options.problem = "The switch /LOG needs a file: /LOG=PATH.";
    } else {
      options.problem = "The switch " + argument + " is not known.";
    }
  }
  return options;
}

std::string SwitchesText(const std::string& problem) {
  std::string text = problem.empty() ? "" : problem + "\r\r";
  return text +
         "SETUP [/S] [/LOG=PATH] [/?]\r\r"
         "/S\tinstall Tallymate on this computer without the wizard,\r"
         "\tas the wizard installs it; boxes take their default answer\r"
         "/LOG=PATH\twrite a log of every step and file to PATH\r"
         "/?\tshow these switches\r\r"
         "Exit codes: 0 success, 1 failure, 2 Cancel or a switch not understood.";
}

}  // namespace setup
