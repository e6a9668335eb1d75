// The files of a package and their spread over the parts.
#include "package_files.h"

#include <array>
#include <climits>

#include "diskette_fit.h"
#include "dos_names.h"
#include "host_files.h"
#include "platform/file.h"

namespace pkgtool {

std::string DescribeFile(const std::string& path, PackageFile& file) {
  file.path = path;
  file.name = BaseName(path);
  platform::File handle = platform::File::Open(path, platform::Access::kRead);
  if (!handle.is_open()) return "cannot be opened";
  file.size = handle.Size();
  int32_t date = handle.GetDosDateTime();
  if (file.size < 0) return "cannot be read";
  if (file.size > INT32_MAX) return "is too large for a package";
  if (date == -1) return "has a date DOS cannot hold (before 1980 or after 2107)";
  file.date = uint32_t(date);
  std::string problem = NameProblem(file.name);
  return problem;
}

std::string AssignParts(const PackageFile& lead, std::vector<PackageFile>& files, bool diskettes) {
  std::array<DisketteUse, 3> use;
  use[0].Add(lead.size);
  for (auto& f : files) {
    if (DosUpper(f.name) == "INSTALL.EXE") {
      if (f.part > 1) return "INSTALL.EXE must be in part 1";
      f.part = 1;
    }
    if (f.part) use[size_t(f.part - 1)].Add(f.size);
  }
  if (!diskettes) {
    for (auto& f : files)
      if (!f.part) f.part = 1;
    return "";
  }
  for (int n = 1; n <= 3; ++n)
    if (!use[size_t(n - 1)].Fits())
      return "part " + std::to_string(n) + " does not fit a diskette: " + use[size_t(n - 1)].Describe();
  for (auto& f : files) {
    for (int n = 1; n <= 3 && !f.part; ++n)
      if (use[size_t(n - 1)].Takes(f.size)) {
        f.part = n;
        use[size_t(n - 1)].Add(f.size);
      }
    if (!f.part) return f.name + " does not fit on any of the three diskettes";
  }
  return "";
}

}  // namespace pkgtool
