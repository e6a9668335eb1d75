// SETUP.EXE's command line. Without switches the program is the wizard.
//
//   /S          unattended install: the wizard's install choice with its
//               defaults, no wizard shown; boxes take their default answer
//   /LOG=PATH   a log at PATH: one line per step and per file
//   /?          the switches, in a box
//
// Switches are taken in any case (/s, /log=...). Anything else on the
// command line is a usage error. Exit codes: 0 success (also after /?),
// 1 a failure, 2 a Cancel or a usage error; the wizard without /S ends
// with 0 as it always has.
#pragma once
#include <string>
#include <vector>

namespace setup {

enum SetupExitCode : int {
  kExitSuccess = 0,
  kExitFailure = 1,
  kExitCancelledOrUsage = 2,
};

struct SetupOptions {
  bool unattended = false;  // /S
  std::string log;          // /LOG=PATH: the path, "" when not given
  bool help = false;        // /?
  std::string problem;      // a usage error: what was not understood, "" none
};

// The arguments behind the program's name, one switch each.
SetupOptions ParseSetupArguments(const std::vector<std::string>& arguments);

// The text of the /? box; for a usage error, the problem comes first.
std::string SwitchesText(const std::string& problem = "");

}  // namespace setup
