// Folders read and written whole, for the sweeps.
#include "faults/file_tree.h"

#include <filesystem>
#include <set>

#include "common/temp_drives.h"

namespace faults_test {

namespace fs = std::filesystem;
using testing_support::TempDrives;

// Walks the folder depth-first, keys each entry by its path relative to the root with "/"
// separators, and stores folders as the name plus "/" with no bytes; errors are ignored, so a root
// that cannot be opened gives an empty tree.
FileTree ReadTree(const std::string& host_root) {
  FileTree tree;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(host_root, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    const std::string name = fs::relative(it->path(), host_root).generic_string();
    if (it->is_directory()) {
      tree[name + "/"] = "";
    } else {
      tree[name] = TempDrives::ReadFile(it->path().string());
    }
  }
  return tree;
}

// Owner permissions are added below the root first, so that files and folders a run left read-only
// can still be removed.
void WriteTree(const std::string& host_root, const FileTree& tree) {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(host_root, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  // Only the root's contents are removed; the root itself stays.
  for (const fs::directory_entry& entry : fs::directory_iterator(host_root, ignored)) fs::remove_all(entry, ignored);
  for (const auto& [name, bytes] : tree) {
    if (name.ends_with('/')) {
      fs::create_directories(host_root + "/" + name);
    } else {
      TempDrives::WriteFile(host_root + "/" + name, bytes);
    }
  }
}

// Names come from both trees, so an entry only in `actual` shows as "(added)" and one only in
// `expected` as "(missing)"; results follow the map's sorted order.
std::vector<std::string> Differences(const FileTree& expected, const FileTree& actual,
                                     const std::function<bool(const std::string&)>& take) {
  std::set<std::string> names;
  for (const auto& entry : expected) names.insert(entry.first);
  for (const auto& entry : actual) names.insert(entry.first);
  std::vector<std::string> differ;
  for (const std::string& name : names) {
    if (!take(name)) continue;
    const auto e = expected.find(name), a = actual.find(name);
    if (e == expected.end()) differ.push_back(name + " (added)");
    else if (a == actual.end()) differ.push_back(name + " (missing)");
    else if (e->second != a->second) differ.push_back(name);
  }
  return differ;
}

std::string Join(const std::vector<std::string>& names) {
  std::string all;
  // The separator goes only between names, e.g. {"a/x", "a/y (added)"} gives "a/x, a/y (added)".
  for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
  return all;
}

}  // namespace faults_test
