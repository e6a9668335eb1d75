// Whole folders as values: every file below a host folder with its bytes,
// so that a sweep can put the same starting files in place before each run
// and compare what a run left with what a run without faults left.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace faults_test {

// Relative path (with "/") -> bytes. A folder is an entry ending in "/".
using FileTree = std::map<std::string, std::string>;

FileTree ReadTree(const std::string& host_root);
// Empties the folder and writes the tree into it.
void WriteTree(const std::string& host_root, const FileTree& tree);

// The entries that `actual` holds differently from `expected` (changed,
// missing or added), among those the filter takes.
std::vector<std::string> Differences(const FileTree& expected, const FileTree& actual,
                                     const std::function<bool(const std::string&)>& take);

std::string Join(const std::vector<std::string>& names);

}  // namespace faults_test
