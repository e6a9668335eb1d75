// A command's progress on the console: one line on stderr, the action, the
// table and the run's percentage ("repair: PLAYERN.DAT  37%"). On a terminal the line
// is rewritten in place with a carriage return; otherwise (a file, a pipe)
// each change is a line of its own.
#pragma once
#include <cstdint>
#include <string>

namespace dbtool {

// Shows "ACTION: ITEM PERCENT%" when it differs from the line last shown.
void ShowProgress(const char* action, const std::string& item, int32_t done, int32_t total);

// The repair's progress observer (db::SetRepairProgressObserver).
void ShowRepairProgress(const std::string& data_file, int32_t done, int32_t total);

// Ends a line left open on a terminal, before other output and at the end.
void EndProgressLine();

}  // namespace dbtool
