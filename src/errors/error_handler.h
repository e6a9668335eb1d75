// The error handler: where every file or database failure of the shared units
// ends. A report is logged to "SYSTEM.ERR" in the current folder (only ever
// appended to), shown in a message box, handed to the repair offer when its
// code is negative, and then the process stops with exit code 0.
#pragma once
#include <cstdint>
#include <string>

namespace errors {

// Logs, shows, offers the repair for a negative code, stops. Never returns.
[[noreturn]] void ReportError(int32_t code, const std::string& file_name);

// Reports the pending I/O result of the platform layer, when there is one.
void CheckIoResult(const std::string& file_name);

// Appends the time stamp and the message as one line to the error log; stops
// the program afterwards when stop is set.
void LogLine(const std::string& message, bool stop);

// Asks the application to end and ends the process at once, exit code 0; no
// exit handler runs.
[[noreturn]] void StopProgram();

}  // namespace errors
