// The console's progress line.
#include "progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace dbtool {
namespace {

std::string shown;        // the line last shown
bool line_open = false;   // on a terminal, no line end after it yet

int Percent(int32_t done, int32_t total) {
  if (total <= 0) return 100;
  return int(int64_t(done < total ? done : total) * 100 / total);
}

}  // namespace

void ShowProgress(const char* action, const std::string& item, int32_t done, int32_t total) {
  char line[80];
  std::snprintf(line, sizeof line, "%s: %-12s %3d%%", action, item.c_str(), Percent(done, total));
  if (line == shown) return;
  shown = line;
  if (isatty(STDERR_FILENO)) {
    std::fprintf(stderr, "\r%s", line);
    line_open = true;
  } else {
    std::fprintf(stderr, "%s\n", line);
  }
  std::fflush(stderr);
}

void ShowRepairProgress(const std::string& data_file, int32_t done, int32_t total) {
  ShowProgress("repair", data_file, done, total);
}

void EndProgressLine() {
  if (!line_open) return;
  std::fputs("\n", stderr);
  std::fflush(stderr);
  line_open = false;
}

}  // namespace dbtool
