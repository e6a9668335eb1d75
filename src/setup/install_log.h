// The log of SETUP.EXE /LOG=PATH: a text file, made afresh, one line per
// step and per file, each line written (and so on disk) as it happens.
// Lines end in CR LF. The kinds of line:
//
//   SETUP unattended install from S:\          (or: SETUP wizard from S:\)
//   STEP what: result                          a step of the setup
//   FILE NAME SIZE CRC RESULT                  a file of the package: its
//                                              name, size, the CRC-32 of the
//                                              bytes copied (8 hex digits),
//                                              and how it ended
//   BOX text: answer                           a box and its answer; line
//                                              breaks of the text as " / "
//   EXIT code                                  the program's exit code
//
// File results: "copied, checked" (the package lists the file's CRC and it
// matched), "copied, unchecked" (the part has no checksums), "damaged: ..."
// (with the CRC the package lists), "failed", "passed over: ...", "cut
// short: ...". While no log is open every call here does nothing.
#pragma once
#include <string>

namespace setup {

// Makes the log at a DOS path and sends the package reader's events to it.
// False when the file cannot be made.
bool OpenInstallLog(const std::string& path);
// Writes "EXIT code" and closes the log.
void CloseInstallLog(int exit_code);
bool InstallLogOpen();

void LogLine(const std::string& line);
void LogStep(const std::string& what, const std::string& result);

}  // namespace setup
