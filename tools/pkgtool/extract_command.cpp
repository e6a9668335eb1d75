// pkgtool extract: unpacks a package with the setup's own reader and copier.
#include <cstdio>

#include "commands.h"
#include "host_files.h"
#include "platform/file_system.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"
#include "setup/status_label.h"

#ifndef _WIN32
#include "platform/posix/dos_paths.h"
#endif

namespace pkgtool {
namespace {

// The DOS folder paths the setup code works on, for the package folder and
// the target folder (host paths, the target already made). On Windows they
// are the paths themselves; over the posix backend the two folders become
// drives S: and T:, as the setup sees its folders, so that each path the
// copier resolves is walked from the drive's root and not from "/".
struct DosFolders {
  std::string package, target;
};

DosFolders MapFolders(const std::string& package, const std::string& target) {
#ifdef _WIN32
  return {FolderPrefix(package), FolderPrefix(target)};
#else
  platform::posix::SetDrives({{'S', package}, {'T', target}});
  return {"S:\\", "T:\\"};
#endif
}

// A path the setup code reported, in the host's terms.
std::string HostForm(const std::string& path, const DosFolders& dos, const std::string& target) {
  return path.starts_with(dos.target) ? FolderPrefix(target) + path.substr(dos.target.size()) : path;
}

}  // namespace

int RunExtract(const Arguments& args) {
  if (args.size() != 2 || args[0].starts_with("--") || args[1].starts_with("--")) {
    Complain("extract wants a package folder and a target folder (see pkgtool extract --help)");
    return 2;
  }
  setup::ResetSetupState();
  std::string package = HostPath(args[0]), target = HostPath(args[1]);
  setup::SetupDir = FolderPrefix(package);
  if (std::string problem = setup::PackageProblem(setup::LocatePackage()); !problem.empty()) {
    Complain(problem);
    return 1;
  }
  if (!platform::FileExists(target)) platform::CreateDir(target);
  DosFolders dos = MapFolders(package, target);
  setup::SetupDir = dos.package;
  setup::SetLabel1Sink([](const std::string& text) {
    if (!text.empty()) std::printf("%s\n", text.c_str());
  });
  for (int n = 1; n <= 3 && !setup::CancelFlag; ++n) setup::ExtractPart(n, dos.target);
  setup::SetLabel1Sink(nullptr);
  if (setup::CancelFlag) {
    Complain("Copying " + HostForm(setup::FailedCopy.path, dos, target) + " failed.");
    return 1;
  }
  return 0;
}

}  // namespace pkgtool
