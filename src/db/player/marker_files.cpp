// The marker files "DBOPEN" and "DBBAD" in the working folder.
#include <string>

#include "db/player/player_db.h"
#include "db/records/record_layouts.h"
#include "errors/error_handler.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "support/paths.h"
#include "support/suite_config.h"

namespace db {

std::string MarkerPath(const std::string& name) {
  return support::NormalizeDir(support::SuiteConfig.WorkDir()) + name;
}

void CreateMarkerFile(const std::string& name) {
  const std::string path = MarkerPath(name);
  if (platform::FileExists(path)) return;
  const std::string line = path + "\r\n";
  platform::File file = platform::File::Create(path);
  // A marker tells a later program how this one ended (DBOPEN: without
  // closing its tables, as after a power loss): it reaches the disk, its
  // name too, before the tables' files change.
  const bool written = file.is_open() &&
                       file.Write(line.data(), static_cast<int32_t>(line.size())) ==
                           static_cast<int32_t>(line.size()) &&
                       file.Flush() && file.Close() && platform::FlushFolder(MarkerPath(""));
  if (!written) errors::CheckIoResult(path);
}

void UpdateOpenMarker() {
  for (int t = 1; t <= kPlayerTableCount; ++t) {
    if (TableOpen(t)) {
      CreateMarkerFile(kOpenMarker);
      return;
    }
  }
  // A marker left behind tells the suite's other programs that the database
  // is in use: a failed delete is reported as a failed create is.
  const std::string path = MarkerPath(kOpenMarker);
  if (platform::FileExists(path) && !platform::DeleteFile(path)) errors::CheckIoResult(path);
  platform::TakeIoResult();
}

}  // namespace db
