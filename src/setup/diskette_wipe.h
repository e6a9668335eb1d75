// Emptying a diskette in drive A: that the user agreed to wipe.
//
// The wipe goes depth first, one entry at a time, always taking the first
// entry that a fresh listing of the folder at hand returns: no listing is
// held open while entries go, and a folder is removed as soon as its
// listing comes back empty, so folders go innermost first.
//
// Each deletion is announced in Label1 ("Deleting file: A:\X\F.TXT",
// "Deleting folder: A:\X") and preceded by a message pump, so that Cancel
// stays live; an entry is not deleted once Cancel has been pressed. Label1
// is emptied after each deletion; after one that failed it keeps naming the
// entry, beside the "Cannot delete" message.
#pragma once
#include <optional>
#include <string>

namespace setup {

inline constexpr char kDisketteRoot[] = "A:\\";

struct DiskEntry {
  std::string name;     // without folder
  bool folder = false;
};

// The first entry of a folder (a path ending in a backslash), passing over
// "." and "..", with every attribute listed; none when the folder is empty
// or cannot be listed.
std::optional<DiskEntry> FirstDiskEntry(const std::string& folder);

enum class WipeResult {
  kWiped,      // the root has no entry left
  kFailed,     // an entry could not be deleted; its message has been shown
  kCancelled,  // Cancel was pressed; the diskette is left partly wiped
};

// Wipes drive A:, beginning with `first`, the entry found in its root.
WipeResult WipeDiskette(const DiskEntry& first);

}  // namespace setup
