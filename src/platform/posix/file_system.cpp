// Files and folders by DOS path over host folders.
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/error_codes.h"
#include "platform/posix/attributes.h"
#include "platform/posix/dos_paths.h"
#include "platform/posix/fault_gate.h"

namespace platform {
namespace {

using posix::faults::Effect;
using posix::faults::Op;

// The gate of an operation on a host path: false (the error pending) when
// the fault plan fails it.
bool Gate(Op op, Effect effect, const std::string& host, const std::string& second = "") {
  const int error = posix::faults::Enter(op, effect, host, second);
  // Gate returns true when the gate passes, and otherwise whatever Fail returns after recording
  // the error.
  return error == 0 || Fail(error);
}

bool Done(bool ok) {
  // Reads errno at once, which is why callers call it straight after the host call.
  if (!ok) return Fail(posix::ErrorFromErrno(errno));
  SetIoResult(kOk);
  return true;
}

// Resolves a path that must name an existing entry; `entry` gets what it
// names (a link followed), as the walk found it.
bool ResolveExisting(const std::string& path, std::string& host, struct stat* entry = nullptr) {
  posix::Resolved r = posix::Resolve(path);
  if (r.error) return Fail(r.error);
  // A path that resolves without error but names nothing fails with kFileNotFound.
  if (!r.found) return Fail(kFileNotFound);
  host = r.host;
  if (entry) *entry = r.entry;
  return true;
}

bool Renamed(const std::string& from, const std::string& to) {
  if (!Done(rename(from.c_str(), to.c_str()) == 0)) return false;
  // The journal hears only of renames the host actually made.
  posix::faults::AfterRename(from, to);
  return true;
}

bool IsFolder(const std::string& host) {
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder.
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool DeleteFile(const std::string& path) {
  std::string host;
  struct stat entry;
  // The gate runs before the folder and read-only refusals, so a refused delete still counts as a
  // change and can be a crash point.
  if (!ResolveExisting(path, host, &entry) || !Gate(Op::kDelete, Effect::kChanges, host)) return false;
  if (S_ISDIR(entry.st_mode) || posix::IsReadOnly(entry)) return Fail(kAccessDenied);
  if (!Done(unlink(host.c_str()) == 0)) return false;
  posix::faults::AfterDelete(host);
  return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
  std::string source;
  if (!ResolveExisting(from, source)) return false;
  // The target need not exist; its host path goes to the gate as the rename's second path.
  posix::Resolved target = posix::Resolve(to);
  if (target.error) return Fail(target.error);
  if (!Gate(Op::kRename, Effect::kChanges, source, target.host)) return false;
  // The host rename would silently replace an existing target, so any existing entry is refused
  // with kAlreadyExists.
  if (access(target.host.c_str(), F_OK) == 0) return Fail(kAlreadyExists);
  return Renamed(source, target.host);
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  std::string source;
  if (!ResolveExisting(from, source)) return false;
  posix::Resolved target = posix::Resolve(to);
  if (target.error) return Fail(target.error);
  if (!Gate(Op::kRename, Effect::kChanges, source, target.host)) return false;
  // Unlike RenameFile, an existing target is replaced, unless it is a folder or read-only; a
  // missing target is allowed.
  if (target.found && (S_ISDIR(target.entry.st_mode) || posix::IsReadOnly(target.entry))) return Fail(kAccessDenied);
  return Renamed(source, target.host);
}

bool FlushFolder(const std::string& path) {
  std::string host;
  if (!ResolveExisting(path, host) || !Gate(Op::kFlush, Effect::kChanges, host)) return false;
  const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Done(false);
  const bool flushed = fsync(fd) == 0;
  // close may overwrite errno, so fsync's errno is saved and put back before Done reads it.
  const int error = errno;
  close(fd);
  errno = error;
  if (!Done(flushed)) return false;
  posix::faults::AfterFolderFlush(host);
  return true;
}

bool FileExists(const std::string& path) {
  posix::Resolved r = posix::Resolve(path);
  // Resolves without the gate and sets no result. A zero st_mode marks a link that leads nowhere,
  // and folders are not files.
  return r.error == 0 && r.found && r.entry.st_mode != 0 && !S_ISDIR(r.entry.st_mode);
}

int GetAttributes(const std::string& path) {
  std::string host;
  if (!ResolveExisting(path, host) || !Gate(Op::kAttributes, Effect::kReads, host)) return -1;
  int attributes = posix::HostAttributes(host);
  // A negative value from HostAttributes means failure, with errno saying why.
  if (attributes < 0) return Fail(posix::ErrorFromErrno(errno)), -1;
  SetIoResult(kOk);
  return attributes;
}

bool SetAttributes(const std::string& path, int attributes) {
  std::string host;
  struct stat entry;
  if (!ResolveExisting(path, host, &entry) || !Gate(Op::kAttributes, Effect::kChanges, host)) return false;
  if (entry.st_mode == 0) return Fail(kFileNotFound);  // a link that leads nowhere
  return Done(posix::SetHostAttributes(host, attributes, entry));
}

bool CreateDir(const std::string& path) {
  posix::Resolved r = posix::Resolve(path);
  if (r.error) return Fail(r.error);
  if (r.is_root) return Fail(kAccessDenied);
  if (!Gate(Op::kFolder, Effect::kChanges, r.host)) return false;
  // Any existing entry, file or folder, makes this fail with kAlreadyExists.
  if (access(r.host.c_str(), F_OK) == 0) return Fail(kAlreadyExists);
  return Done(mkdir(r.host.c_str(), 0777) == 0);
}

bool RemoveDir(const std::string& path) {
  std::string host;
  if (!ResolveExisting(path, host) || !Gate(Op::kFolder, Effect::kChanges, host)) return false;
  // A missing entry was refused above; an entry that is not a folder gets kDirectoryNameInvalid.
  if (!IsFolder(host)) return Fail(kDirectoryNameInvalid);
  return Done(rmdir(host.c_str()) == 0);
}

bool SetCurrentDir(const std::string& path) {
  // The DOS path goes to the gate and to SetCurrentFolder unresolved; when the gate fails, nothing
  // changes.
  return Gate(Op::kFolder, Effect::kReads, path) && posix::SetCurrentFolder(path);
}

// Not gated.
std::string GetCurrentDir() { return posix::CurrentFolder(); }

bool GetDiskSize(const std::string& path, int64_t& total, int64_t& free) {
  // The drive's root is taken: "D:\data\x" gives "D:\", and a path without a drive letter gives
  // "\". A path starting with '/' is used whole.
  std::string drive = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "\\" : "\\";
  if (path.starts_with('/')) drive = path;
  posix::Resolved r = posix::Resolve(drive);
  if (r.error || !Gate(Op::kFolder, Effect::kReads, r.host)) return r.error ? Fail(r.error) : false;
  struct statvfs vfs;
  // Any statvfs failure is reported as kNotReady, whatever errno says.
  if (statvfs(r.host.c_str(), &vfs) != 0) return Fail(kNotReady);
  total = int64_t(vfs.f_blocks) * int64_t(vfs.f_frsize);
  // f_bavail counts only the blocks free to unprivileged users, in units of f_frsize.
  free = int64_t(vfs.f_bavail) * int64_t(vfs.f_frsize);
  SetIoResult(kOk);
  return true;
}

bool SameFile(const std::string& first, const std::string& second) {
  posix::Resolved a = posix::Resolve(first), b = posix::Resolve(second);
  struct stat sa, sb;
  // Both paths are followed through links, so a link and its target compare equal. Any failure
  // gives false, with no gate and no result set.
  if (a.error || b.error || stat(a.host.c_str(), &sa) != 0 || stat(b.host.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace platform
