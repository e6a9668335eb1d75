// The identification file: making it and copying it to a diskette.
#include "setup/diskette_id_file.h"

#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/file_copier.h"
#include "setup/setup_state.h"
#include "support/paths.h"

namespace setup {
namespace {

// The whole content of a file when it is at most kDiskIdSize + 1 bytes, so
// that a longer file never compares equal; "" when it cannot be read.
std::string ReadSmallFile(const std::string& path) {
  platform::File file = platform::File::Open(path, platform::Access::kRead);
  if (!file.is_open()) return "";
  char buffer[kDiskIdSize + 1];
  int32_t got = file.Read(buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, size_t(got)) : "";
}

}  // namespace

std::string DiskIdFilePath() { return InstallDir + "DISK"; }

std::string DiskIdBytes(const std::string& version) {
  std::string bytes = version.substr(0, kDiskIdSize);
  bytes.resize(kDiskIdSize, '\0');
  return bytes;
}

void PrepareDiskIdFile() {
  std::string path = DiskIdFilePath();
  if (platform::FileExists(path)) platform::DeleteFile(path);
  platform::File file = platform::File::Create(path);
  if (!file.is_open()) return;
  std::string bytes = DiskIdBytes(PackageVersion);
  file.Write(bytes.data(), kDiskIdSize);
}

void CopyDiskIdFile(int n) {
  std::string target = "A:\\DISK" + support::IntToDecimal(n);
  int result = CopyFileSpan(DiskIdFilePath(), target, 0, 0, 0, false);
  // A failed copy has already been noted, and a Cancel is no failure.
  if (CancelFlag) return;
  if (result == kCopied && ReadSmallFile(target) == DiskIdBytes(PackageVersion)) return;
  // A missing source is no failure to the copier, and a stale DISK left
  // over from another version copies well but names the wrong package.
  if (result == kCopied) {
    platform::SetAttributes(target, platform::kArchive);
    platform::DeleteFile(target);
  }
  NoteFailedCopy(target);
}

}  // namespace setup
