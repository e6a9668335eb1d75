// pkgtool build: makes a package from a leading program and files.
#include <cstdio>
#include <map>
#include <set>

#include "commands.h"
#include "dos_names.h"
#include "host_files.h"
#include "package_builder.h"
#include "package_files.h"
#include "setup/entry_header.h"

namespace pkgtool {
namespace {

struct BuildOptions {
  std::string version, lead, out;
  std::map<std::string, int> parts;  // upper-case name -> part
  std::vector<std::string> files;
  bool diskettes = true;
};

// "" when understood, else the problem.
std::string ParsePartOption(const std::string& value, BuildOptions& options) {
  size_t eq = value.rfind('=');
  if (eq == std::string::npos || eq + 2 != value.size() || value[eq + 1] < '1' || value[eq + 1] > '3')
    return "--part wants NAME=N with N 1, 2 or 3, not \"" + value + "\"";
  options.parts[DosUpper(value.substr(0, eq))] = value[eq + 1] - '0';
  return "";
}

std::string ParseBuild(const Arguments& args, BuildOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool takes_value = a == "--version" || a == "--lead" || a == "--out" || a == "--part";
    if (takes_value && i + 1 == args.size()) return a + " wants a value";
    if (a == "--version") options.version = args[++i];
    else if (a == "--lead") options.lead = args[++i];
    else if (a == "--out") options.out = args[++i];
    else if (a == "--no-diskettes") options.diskettes = false;
    else if (a == "--part") {
      if (std::string problem = ParsePartOption(args[++i], options); !problem.empty()) return problem;
    } else if (a.starts_with("--")) return "unknown option " + a;
    else options.files.push_back(a);
  }
  if (options.version.empty() || options.version.size() > size_t(setup::kMaxVersionLength))
    return "--version wants a version of 1 to 8 characters";
  for (char c : options.version)
    if (c < ' ' || c > '~') return "the version must be printable ASCII";
  if (options.lead.empty()) return "--lead PROGRAM is missing";
  if (options.out.empty()) return "--out DIR is missing";
  return "";
}

// Reads every input; "" or the first problem.
std::string GatherFiles(BuildOptions& options, PackageFile& lead, std::vector<PackageFile>& files) {
  if (std::string p = DescribeFile(HostPath(options.lead), lead); !p.empty()) return options.lead + ": " + p;
  std::set<std::string> seen = {DosUpper(lead.name)};
  for (const auto& path : options.files) {
    PackageFile file;
    if (std::string p = DescribeFile(HostPath(path), file); !p.empty()) return path + ": " + p;
    if (!seen.insert(DosUpper(file.name)).second) return path + ": a file named " + file.name + " is already in";
    auto part = options.parts.find(DosUpper(file.name));
    if (part != options.parts.end()) {
      file.part = part->second;
      options.parts.erase(part);
    }
    files.push_back(file);
  }
  if (!options.parts.empty()) return "--part names " + options.parts.begin()->first + ", which is not among the files";
  if (!seen.count("INSTALL.EXE")) return "the package must carry INSTALL.EXE (as a file or as the leading program)";
  return "";
}

}  // namespace

int RunBuild(const Arguments& args) {
  BuildOptions options;
  if (std::string problem = ParseBuild(args, options); !problem.empty()) {
    Complain(problem + " (see pkgtool build --help)");
    return 2;
  }
  PackageFile lead;
  std::vector<PackageFile> files;
  std::string problem = GatherFiles(options, lead, files);
  if (problem.empty()) problem = AssignParts(lead, files, options.diskettes);
  if (problem.empty()) problem = WritePackage(HostPath(options.out), options.version, lead, files);
  if (!problem.empty()) {
    Complain(problem);
    return 1;
  }
  for (int n = 1; n <= 3; ++n) {
    int count = n == 1 ? 1 : 0;
    for (const auto& f : files) count += f.part == n;
    std::printf("part %d: %d file%s\n", n, count, count == 1 ? "" : "s");
  }
  return 0;
}

}  // namespace pkgtool
