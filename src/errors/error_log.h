// Appending to the error log, shared by the reports and the logged lines.
#pragma once
#include <string>

namespace errors {

// Appends the bytes to the error log in the current folder, creating the log
// when it is missing. Failures are ignored; the pending I/O result is clear
// afterwards.
void AppendToErrorLog(const std::string& bytes);

}  // namespace errors
