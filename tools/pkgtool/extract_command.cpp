// pkgtool extract: unpacks a package with the setup's own reader and copier.
#include <cstdio>

#include <utility>

#include "commands.h"
#include "dos_names.h"
#include "host_files.h"
#include "package_scan.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"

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
std::string HostForm(const std::string& path, const DosFolders& dos, const std::string& package,
                     const std::string& target) {
  for (const auto& [dos_folder, host] : {std::pair(dos.target, target), std::pair(dos.package, package)})
    if (path.starts_with(dos_folder)) return FolderPrefix(host) + path.substr(dos_folder.size());
  return path;
}

// What the reader met, as pkgtool tells it: the copied entries on the
// standard output, damage on the error stream, each with its part and the
// offset of the entry's header. True for damage told here; a failed copy
// is told by its message once the unpacking has stopped.
bool Report(const setup::ReaderEvent& event, const std::string& part) {
  const std::string name = PrintableName(event.header.name);
  const std::string where = part + ": at offset " + std::to_string(event.offset) + ": ";
  switch (event.kind) {
    case setup::ReaderEvent::kUnpacked:
      std::printf("Copying %s\n", name.c_str());
      return false;
    case setup::ReaderEvent::kFailed:
      return false;
    case setup::ReaderEvent::kDamaged:
      Complain(where + PrintableName(event.name) + ": " + event.problem + ": not unpacked");
      return true;
    case setup::ReaderEvent::kPassedOver:
      Complain(where + name + ": a name the setup passes over: not unpacked");
      return true;
    case setup::ReaderEvent::kCutShort:
      Complain(where + name + ": the part ends inside its data: " + std::to_string(event.data_bytes) + " of " +
               std::to_string(event.header.size) + " bytes unpacked");
      return true;
    case setup::ReaderEvent::kDamagedHeader: {
      std::string damage = HeaderDamage(event.header, event.header_bytes);
      if (damage.empty()) damage = name + ": its data lies beyond 2 GB";
      Complain(where + damage + ": the rest of the part is not unpacked");
      return true;
    }
  }
  return true;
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
  std::string problem = setup::PackageProblem(setup::LocatePackage());
  if (problem.empty()) problem = MakeFolder(target);
  if (!problem.empty()) {
    Complain(problem);
    return 1;
  }
  DosFolders dos = MapFolders(package, target);
  setup::SetupDir = dos.package;
  bool damaged = false, mismatched = false;
  setup::SetReaderEventSink([&](const setup::ReaderEvent& event) {
    damaged |= Report(event, HostForm(event.part, dos, package, target));
    mismatched |= event.kind == setup::ReaderEvent::kDamaged;
  });
  for (int n = 1; n <= 3 && !setup::CancelFlag; ++n) setup::ExtractPart(n, dos.target);
  setup::SetReaderEventSink(nullptr);
  if (setup::CancelFlag) {
    // The message names the failed copy's target, or the part that was gone;
    // a mismatch with the checksums has been told with its place already.
    std::string message = setup::FailedCopy.message;
    const std::string& path = setup::FailedCopy.path;
    if (size_t at = message.find(path); at != std::string::npos && !path.empty())
      message.replace(at, path.size(), HostForm(path, dos, package, target));
    if (!mismatched) Complain(message);
    return 1;
  }
  return damaged ? 1 : 0;
}

}  // namespace pkgtool
