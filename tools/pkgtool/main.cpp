// pkgtool: builds, lists, verifies and extracts Tallymate distribution
// packages (DISK1.EXE, DISK2.BIN, DISK3.BIN).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"

namespace pkgtool {
namespace {

const char kUsage[] =
    "usage: pkgtool COMMAND ...\n"
    "  build    make a package from a leading program and files\n"
    "  list     show every header of every part\n"
    "  verify   check a package as the setup does, and more\n"
    "  extract  unpack a package into a folder\n"
    "pkgtool COMMAND --help tells more.\n";

const char kBuildHelp[] =
    "usage: pkgtool build --version V --lead PROGRAM --out DIR [--part NAME=N]... [--no-diskettes] FILES...\n"
    "Writes DIR\\DISK1.EXE (PROGRAM, the package marker at 58000 or later, the\n"
    "entries of part 1), DIR\\DISK2.BIN and DIR\\DISK3.BIN.\n"
    "  --version V     package version, 1 to 8 characters\n"
    "  --lead PROGRAM  the program DISK1.EXE starts with; unpacked under its own name\n"
    "  --out DIR       where the parts go (made when missing)\n"
    "  --part NAME=N   put file NAME in part N (1, 2 or 3)\n"
    "  --no-diskettes  hold no part to a diskette's size (a package installed only\n"
    "                  from a folder or CD); files not named by --part go to part 1\n"
    "Names must be DOS 8.3 names. INSTALL.EXE (a file or the leading program) is\n"
    "always in part 1; the other files go, in order, to the first part whose 1.44 MB\n"
    "diskette still takes them (2847 clusters of 512 bytes, 222 of the 224 root\n"
    "entries, two staying free for the copy in progress; counting the identification\n"
    "file, the part's checksum entry and, on diskette 1, the leading program).\n"
    "Each part starts with its checksum entry ~TMSUMS.CRC: the name, size and\n"
    "CRC-32 of every other entry of the part.\n";

const char kListHelp[] =
    "usage: pkgtool list DIR\n"
    "Prints every header of DIR\\DISK1.EXE, DISK2.BIN and DISK3.BIN: name, size,\n"
    "date, the CRC-32 of its data as the part's checksums list it (dashes in a\n"
    "part without checksums) and version. Exit status 1 when a part is missing or\n"
    "damaged.\n";

const char kVerifyHelp[] =
    "usage: pkgtool verify [--no-diskettes] DIR\n"
    "Checks the package in DIR as the setup does at start (marker, versions of the\n"
    "three parts) and more: sound headers, whole data, every entry matching its\n"
    "part's checksums, safe 8.3 names, no name twice, INSTALL.EXE in part 1, each\n"
    "part fitting its diskette.\n"
    "  --no-diskettes  a package built with --no-diskettes: hold no part to a\n"
    "                  diskette's size\n"
    "Exit status 0 only for a sound package.\n";

const char kExtractHelp[] =
    "usage: pkgtool extract DIR TARGET\n"
    "Unpacks the three parts of the package in DIR into TARGET (made when missing)\n"
    "with the setup's own reader and copier, printing \"Copying NAME\" per file\n"
    "copied. A damaged part is unpacked as the setup unpacks it; each entry passed\n"
    "over or cut short is reported with its part, and the exit status is then 1.\n"
    "An entry that does not match its part's checksums is not unpacked, and the\n"
    "unpacking stops there.\n";

struct Command {
  const char* name;
  int (*run)(const Arguments&);
  const char* help;
};

const Command kCommands[] = {
    {"build", RunBuild, kBuildHelp},
    {"list", RunList, kListHelp},
    {"verify", RunVerify, kVerifyHelp},
    {"extract", RunExtract, kExtractHelp},
};

bool WantsHelp(const Arguments& args) {
  for (const auto& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// The status to exit with once everything is printed: a standard output
// that could not be written (a full disk, a closed pipe) fails the command.
int Finish(int status) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  Complain(std::string("cannot write the output: ") + std::strerror(errno));
  return status == 0 ? 1 : status;
}

}  // namespace

void Complain(const std::string& text) { std::fprintf(stderr, "pkgtool: %s\n", text.c_str()); }

}  // namespace pkgtool

int main(int argc, char** argv) {
  using namespace pkgtool;
  std::string name = argc > 1 ? argv[1] : "";
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(kUsage, stdout);
    return Finish(0);
  }
  Arguments args(argv + (argc > 1 ? 2 : 1), argv + argc);
  for (const Command& command : kCommands) {
    if (name != command.name) continue;
    if (WantsHelp(args)) {
      std::fputs(command.help, stdout);
      return Finish(0);
    }
    return Finish(command.run(args));
  }
  if (!name.empty()) Complain("unknown command \"" + name + "\"");
  std::fputs(kUsage, stderr);
  return 2;
}
