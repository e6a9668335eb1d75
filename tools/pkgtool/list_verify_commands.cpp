// pkgtool list and pkgtool verify: every header of every part, and the
// checks a sound package passes.
#include <algorithm>
#include <cstdio>
#include <map>

#include "commands.h"
#include "diskette_fit.h"
#include "dos_names.h"
#include "host_files.h"
#include "package_scan.h"
#include "setup/entry_names.h"

namespace pkgtool {
namespace {

// The one folder argument; "" when the command line is not that.
std::string FolderArgument(const Arguments& args) {
  return args.size() == 1 && !args[0].starts_with("--") ? FolderPrefix(HostPath(args[0])) : "";
}

// Takes the flag out of the arguments; true when it was there.
bool TakeFlag(Arguments& args, const std::string& flag) {
  auto at = std::find(args.begin(), args.end(), flag);
  if (at == args.end()) return false;
  args.erase(at);
  return true;
}

// The CRC-32 column: as the part lists it, or dashes.
std::string CrcColumn(const ScannedEntry& entry) {
  if (!entry.listed_crc) return "--------";
  char text[9];
  std::snprintf(text, sizeof text, "%08X", unsigned(*entry.listed_crc));
  return text;
}

const char* Note(const ScannedEntry& entry) {
  return entry.leading ? "  (leading program)" : entry.checksums ? "  (checksums)" : "";
}

void PrintPart(const ScannedPart& part) {
  std::printf("%s  version \"%s\"\n", part.path.c_str(), PrintableName(part.version).c_str());
  for (const auto& e : part.entries)
    std::printf("  %-12s %10d  %s  %s  \"%s\"%s\n", PrintableName(e.header.name).c_str(), e.header.size,
                FormatDosDate(e.header.date).c_str(), CrcColumn(e).c_str(), PrintableName(e.header.version).c_str(),
                Note(e));
}

// Problems of the package as a whole, as "PART: text". Without `diskettes`
// (a package built with --no-diskettes) no part is held to a diskette's size.
std::vector<std::string> CheckPackage(const std::vector<ScannedPart>& parts, bool diskettes) {
  std::vector<std::string> problems;
  std::map<std::string, int> seen;  // upper-case name -> part
  bool install_in_part1 = false;
  for (const auto& part : parts) {
    auto add = [&](const std::string& text) { problems.push_back(part.path + ": " + text); };
    for (const auto& p : part.problems) add(p);
    if (part.number > 1 && part.present && !(part.has_version && part.version == parts[0].version))
      add("version \"" + PrintableName(part.version) + "\" differs from the package's \"" +
          PrintableName(parts[0].version) + "\"");
    DisketteUse use;  // counts the checksum entry's room already
    for (const auto& e : part.entries) {
      if (e.checksums) continue;
      const std::string& name = e.header.name;
      const std::string shown = PrintableName(name);
      if (!setup::IsSafeEntryName(name)) add(shown + ": the setup passes this name over");
      else if (std::string p = NameProblem(name); !p.empty()) add(shown + ": " + p);
      if (!seen.emplace(DosUpper(name), part.number).second) add(shown + ": the package holds this name twice");
      install_in_part1 |= part.number == 1 && DosUpper(name) == "INSTALL.EXE";
      use.Add(e.header.size);
    }
    if (diskettes && !use.Fits()) add("does not fit a diskette: " + use.Describe());
  }
  if (!install_in_part1) problems.push_back("INSTALL.EXE is not in part 1");
  return problems;
}

std::vector<ScannedPart> ScanAll(const std::string& folder) {
  std::vector<ScannedPart> parts;
  for (int n = 1; n <= 3; ++n) parts.push_back(ScanPart(folder, n));
  return parts;
}

}  // namespace

int RunList(const Arguments& args) {
  std::string folder = FolderArgument(args);
  if (folder.empty()) {
    Complain("list wants one folder (see pkgtool list --help)");
    return 2;
  }
  int status = 0;
  for (const auto& part : ScanAll(folder)) {
    PrintPart(part);
    for (const auto& p : part.problems) Complain(part.path + ": " + p);
    if (!part.problems.empty()) status = 1;
  }
  return status;
}

int RunVerify(const Arguments& arguments) {
  Arguments args = arguments;
  bool diskettes = !TakeFlag(args, "--no-diskettes");
  std::string folder = FolderArgument(args);
  if (folder.empty()) {
    Complain("verify wants one folder (see pkgtool verify --help)");
    return 2;
  }
  std::vector<ScannedPart> parts = ScanAll(folder);
  std::vector<std::string> problems = CheckPackage(parts, diskettes);
  for (const auto& p : problems) Complain(p);
  if (!problems.empty()) return 1;
  std::string unchecked;
  for (const auto& part : parts)
    if (!part.has_checksums) unchecked += std::string(unchecked.empty() ? "" : ", ") + BaseName(part.path);
  if (unchecked.empty()) std::printf("%s: sound package, every entry matching its checksum\n", folder.c_str());
  else std::printf("%s: sound package, without checksums in %s\n", folder.c_str(), unchecked.c_str());
  return 0;
}

}  // namespace pkgtool
