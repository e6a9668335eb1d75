// The files of a package as pkgtool builds it, and their spread over the
// three parts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pkgtool {

struct PackageFile {
  std::string name;   // the entry name: the file's own name
  std::string path;   // host path of the file
  int64_t size = 0;
  uint32_t date = 0;  // DOS date-time
  int part = 0;       // 1 to 3; 0 until assigned
};

// Reads name, size and date of the file at a host path; "" or the problem.
std::string DescribeFile(const std::string& path, PackageFile& file);

// Gives every file a part: INSTALL.EXE and the files named with an explicit
// part keep theirs, the others go, in order, to the first part whose
// diskette still takes them. Without `diskettes` (a package installed only
// from a folder or CD) no part is held to a diskette's size and the others
// go to part 1. "" or the reason it cannot be done.
std::string AssignParts(const PackageFile& lead, std::vector<PackageFile>& files, bool diskettes);

}  // namespace pkgtool
