// The names a folder held when the unpacking of a package part into it
// began, so that the same-file test of each entry's target against the part
// is made only where it can answer yes.
//
// Every file the unpacking makes is a new file renamed into place, never
// the part; so a target whose name the folder did not hold at the start is
// not the part, and needs no test. Names the listing cannot settle are left
// to the test: a folder that cannot be listed, a name in a subfolder, a
// name the file system may read as another (a trailing dot or space; a
// tilde, as in the short alias Windows gives a long name; a byte outside
// ASCII, whose case rules are the system's).
#pragma once
#include <string>
#include <unordered_set>
#include <utility>

namespace setup {

class FolderNames {
 public:
  // For `folder` (a path ending in a backslash), listed when first asked
  // (every entry, any attribute): a part with no entry to copy costs no
  // listing. That is at the part's first copy, before the unpacking has
  // made any file but an empty entry's, which the listing then holds: it
  // costs that name a test, no more.
  explicit FolderNames(std::string folder) : folder_(std::move(folder)) {}
  // False only when the folder held no entry of that name when listed.
  bool MayHold(const std::string& name);

 private:
  void List();

  std::string folder_;
  bool asked_ = false;
  bool listed_ = false;
  std::unordered_set<std::string> names_;  // upper-cased
};

}  // namespace setup
