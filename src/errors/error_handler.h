// The error handler: where every file or database failure of the shared units
// ends. A report is logged to "SYSTEM.ERR" in the current folder (only ever
// appended to), shown in a message box, handed to the repair offer when its
// code is negative, and then the process stops with exit code 0.
//
// Error log: plain text, lines ended by CR LF, opened for appending and
// created only when missing (never truncated). Two kinds of entries:
//
//   error report   <stamp>": An error has occured: "<magnitude of the code>
//                  <error text of the magnitude>
//                  "File: "<file name>        (only when a name was given)
//   logged line    <stamp><message>
//
// The stamp is "MM/DD/YYYY HH:MM " in local time, 24-hour clock; it ends in a
// blank, so a report's first line has a blank before its colon.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>

namespace errors {

// The error log's name, without folder: it lies in the current folder.
// Plain characters, so that a report from an exit handler late in the
// program's end still finds it.
inline constexpr char ErrorLogName[] = "SYSTEM.ERR";

// Logs, shows, offers the repair for a negative code, stops. Never returns.
[[noreturn]] void ReportError(int32_t code, const std::string& file_name);

// Reports the pending I/O result of the platform layer, when there is one
// (reading it clears it). Returns when nothing is pending.
void CheckIoResult(const std::string& file_name);

// Reports the failed read of CS.CFG that the last LoadSuiteConfig kept,
// with the file's name; returns when there was none. The programs call it
// once their start has loaded the configuration.
void CheckSuiteConfigRead();

// Appends the time stamp and the message as one line to the error log; stops
// the program afterwards when stop is set.
void LogLine(const std::string& message, bool stop);

// Asks the application to end and ends the process at once, exit code 0; no
// exit handler runs.
[[noreturn]] void StopProgram();
// The exit code StopProgram ends the process with: 0, as the suite's
// programs end; a tool that runs the suite's units sets another, so that
// whoever runs the tool can tell a stop from a finished run.
void SetStopExitCode(int code);

// The text for an error code's magnitude; "UnRecognised Error Number" for
// every code the table does not hold (0 and negative codes included).
std::string ErrorText(int16_t code);

// The log's time stamp of the present moment, and of a given local time.
std::string TimeStamp();
std::string FormatTimeStamp(const std::tm& local);

// The first steps of ReportError: appends the report to the error log (its
// failures are ignored), clears the pending I/O result and returns the text
// the report shows (two or three lines separated by carriage returns).
std::string WriteErrorReport(int32_t code, const std::string& file_name);

}  // namespace errors
