// The wipe of drive A:.
#include "setup/diskette_wipe.h"

#include <cassert>

#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "setup/diskette_texts.h"
#include "setup/setup_box.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"
#include "support/find_entry.h"
#include "support/paths.h"
#include "ui/application.h"

namespace setup {
namespace {

constexpr int kEveryEntry = 63;  // read-only, hidden, system, volume, folder, archive

bool IsDotName(const std::string& name) { return name == "." || name == ".."; }

// Announces the deletion of a file or a folder, pumps the queue, and
// deletes it unless Cancel was pressed meanwhile. Read-only, hidden and
// system bits are cleared first so that they do not stand in the way.
// The announcement is taken down again unless the deletion failed: then the
// page keeps naming the entry that stopped the wipe.
WipeResult DeleteAnnounced(const std::string& path, bool folder) {
  platform::SetAttributes(path, folder ? platform::kArchive | platform::kDirectory : platform::kArchive);
  SetLabel1(folder ? DeletingFolderText(path) : DeletingFileText(path));
  ui::ProcessMessages();
  if (CancelFlag) {
    SetLabel1("");
    return WipeResult::kCancelled;
  }
  if (!(folder ? platform::RemoveDir(path) : platform::DeleteFile(path))) {
    ShowSetupBox(folder ? CannotDeleteFolderText(path) : CannotDeleteFileText(path), ui::ErrorBoxButtons::kOk);
    return WipeResult::kFailed;
  }
  SetLabel1("");
  return WipeResult::kWiped;
}

}  // namespace

std::optional<DiskEntry> FirstDiskEntry(const std::string& folder) {
  support::SearchRecord record;
  int found = support::FindFirstEntry(folder + "*.*", kEveryEntry, record);
  while (found == platform::kOk && IsDotName(record.name)) found = support::FindNextEntry(record);
  std::optional<DiskEntry> entry;
  if (found == platform::kOk) entry = DiskEntry{record.name, (record.attributes & platform::kDirectory) != 0};
  support::FindCloseEntry(record);
  return entry;
}

WipeResult WipeDiskette(const DiskEntry& first) {
  // cur is the folder being emptied: the root or a folder below it, always
  // with its final backslash.
  std::string cur = kDisketteRoot;
  std::optional<DiskEntry> entry = first;
  while (!CancelFlag && entry) {
    assert(cur.starts_with(kDisketteRoot) && cur.ends_with('\\'));
    if (entry->folder) {
      cur = support::NormalizeDir(cur + entry->name);
    } else if (WipeResult result = DeleteAnnounced(cur + entry->name, false); result != WipeResult::kWiped) {
      return result;
    }
    entry = FirstDiskEntry(cur);
    while (!entry && cur.size() > 3) {  // cur is an emptied folder below the root
      std::string folder = support::ParentDir(cur);  // cur without its final backslash
      if (WipeResult result = DeleteAnnounced(folder, true); result != WipeResult::kWiped) return result;
      cur = support::NormalizeDir(support::ParentDir(folder));
      entry = FirstDiskEntry(cur);
    }
  }
  return CancelFlag ? WipeResult::kCancelled : WipeResult::kWiped;
}

}  // namespace setup
