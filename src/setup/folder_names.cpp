// The names a folder held when a part's unpacking began.
#include "setup/folder_names.h"

#include "platform/error_codes.h"
#include "support/find_entry.h"

namespace setup {
namespace {

// The name as a case-insensitive lookup of the file system compares it, or
// "" when the listing cannot settle it.
std::string ComparedName(const std::string& name) {
  if (name.empty() || name.back() == '.' || name.back() == ' ') return "";
  std::string upper = name;
  for (char& c : upper) {
    if (c == '\\' || c == '/' || c == '~' || static_cast<unsigned char>(c) >= 0x80) return "";
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace

void FolderNames::List() {
  support::SearchRecord record;
  int error = support::FindFirstEntry(folder_ + "*.*", 63, record);
  // Nothing found is an empty folder (a root has no "." and ".."); any
  // other failure, at the start or on the way, leaves it unlisted.
  for (; error == 0; error = support::FindNextEntry(record)) {
    std::string compared = ComparedName(record.name);
    if (!compared.empty()) names_.insert(compared);
  }
  support::FindCloseEntry(record);
  listed_ = error == platform::kFileNotFound || error == platform::kNoMoreFiles;
}

bool FolderNames::MayHold(const std::string& name) {
  if (!asked_) List();
  asked_ = true;
  if (!listed_) return true;
  std::string compared = ComparedName(name);
  return compared.empty() || names_.count(compared) > 0;
}

}  // namespace setup
