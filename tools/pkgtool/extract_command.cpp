// pkgtool extract: unpacks a package with the setup's own reader and copier.
#include <cstdio>

#include "commands.h"
#include "host_files.h"
#include "platform/file_system.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"

namespace pkgtool {
namespace {

// The checks the setup makes at start, without its error box: "" or the
// problem.
std::string CheckParts() {
  if (!setup::LocatePackage()) return setup::SetupDir + "DISK1.EXE: no package found";
  for (const char* name : {"DISK2.BIN", "DISK3.BIN"}) {
    setup::PackageReaderState& s = setup::ReaderState();
    s.part = setup::SetupDir + name;
    if (!platform::FileExists(s.part)) return s.part + ": not found";
    s.offset = 0;
    setup::ReadEntryHeader();
    if (s.header_bytes < setup::kEntryHeaderSize || !setup::CurrentHeader().HasVersion(setup::PackageVersion))
      return s.part + ": not a part of this package";
  }
  return "";
}

}  // namespace

int RunExtract(const Arguments& args) {
  if (args.size() != 2 || args[0].starts_with("--") || args[1].starts_with("--")) {
    Complain("extract wants a package folder and a target folder (see pkgtool extract --help)");
    return 2;
  }
  setup::ResetSetupState();
  setup::SetupDir = FolderPrefix(HostPath(args[0]));
  std::string target = HostPath(args[1]);
  if (std::string problem = CheckParts(); !problem.empty()) {
    Complain(problem);
    return 1;
  }
  if (!platform::FileExists(target)) platform::CreateDir(target);
  setup::SetLabel1Sink([](const std::string& text) {
    if (!text.empty()) std::printf("%s\n", text.c_str());
  });
  for (int n = 1; n <= 3 && !setup::CancelFlag; ++n) setup::ExtractPart(n, FolderPrefix(target));
  setup::SetLabel1Sink(nullptr);
  if (setup::CancelFlag) {
    Complain("Copying " + setup::FailedCopyTarget + " failed.");
    return 1;
  }
  return 0;
}

}  // namespace pkgtool
