// Process services: the running program's path, starting another program,
// ending the process, INI files and beeps.
#pragma once
#include <string>

namespace platform {

// Full path of the running program's file.
std::string ProgramPath();

// Starts a program detached in a working folder, normal window, without
// waiting and without any error display, with the system's default error
// mode rather than this program's. False when it could not be started.
bool StartProgram(const std::string& program, const std::string& working_folder);

// Ends the process at once with the exit code; no exit handler runs.
[[noreturn]] void EndProcess(int exit_code);

// The value of key in section of an INI file, or the default when the file,
// the section or the key is missing.
std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& default_value);

enum class BeepKind { kDefault, kWarning, kError, kInformation, kQuestion };
void MessageBeep(BeepKind kind);

}  // namespace platform
