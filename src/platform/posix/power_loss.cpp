// The power-loss journal: the durable bytes of every file changed since its
// last flush, and the renames no flush of their folder has covered yet.
#include "platform/posix/power_loss.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace platform::posix::faults::power_loss {
namespace {

constexpr size_t kSector = 512;

// What a power loss leaves of a file at the most.
struct Durable {
  bool existed = false;
  std::string bytes;
};

struct PendingRename {
  std::string from, to;
  Durable replaced;  // what `to` held durably before the rename
};

struct Journal {
  bool on = false;
  std::map<std::string, Durable> files;   // changed since their last flush
  std::vector<PendingRename> renames;     // oldest first
  Durable target;                         // BeforeRename, for Renamed
};

Journal& Log() {
  static Journal journal;
  return journal;
}

// The whole of a host file; false when it cannot be read.
bool Slurp(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(n));
  ::close(fd);
  return n == 0;
}

// Puts bytes in place as the disk would hold them after the loss, read-only
// or not.
void Spill(const std::string& path, const std::string& bytes) {
  struct stat st;
  const bool had = ::stat(path.c_str(), &st) == 0;
  if (had) ::chmod(path.c_str(), st.st_mode | S_IWUSR);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd >= 0) {
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    ::close(fd);
  }
  if (had) ::chmod(path.c_str(), st.st_mode & 07777);
}

Durable DurableOf(const std::string& path) {
  const auto it = Log().files.find(path);
  if (it != Log().files.end()) return it->second;
  Durable now;
  now.existed = Slurp(path, now.bytes);
  return now;
}

std::string FolderOf(const std::string& path) {
  const size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? "." : path.substr(0, cut == 0 ? 1 : cut);
}

// Sector by sector, the old or the new bytes; the old or the new size. A
// sector taken from a source shorter than the result reads as zeros, as an
// extent allocated but never written does.
std::string Mix(const std::string& old_bytes, const std::string& new_bytes, std::mt19937& coin) {
  std::string out(coin() & 1 ? old_bytes.size() : new_bytes.size(), '\0');
  for (size_t at = 0; at < out.size(); at += kSector) {
    const std::string& from = coin() & 1 ? old_bytes : new_bytes;
    if (at < from.size()) from.copy(out.data() + at, std::min({kSector, out.size() - at, from.size() - at}), at);
  }
  return out;
}

}  // namespace

std::string PathOf(int fd) {
  char target[PATH_MAX];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  if (n <= 0) return "";
  const std::string path(target, size_t(n));
  return path.ends_with(" (deleted)") ? "" : path;
}

std::string CanonicalFolder(const std::string& host) {
  char folder[PATH_MAX];
  return ::realpath(host.c_str(), folder) ? std::string(folder) : host;
}

std::string Canonical(const std::string& host) {
  const size_t cut = host.find_last_of('/');
  if (cut == std::string::npos) return Canonical("./" + host);
  const std::string folder = CanonicalFolder(cut == 0 ? "/" : host.substr(0, cut));
  return (folder == "/" ? "" : folder) + host.substr(cut);
}

void Start() {
  Stop();
  Log().on = true;
}

void Stop() { Log() = Journal(); }

bool Recording() { return Log().on; }

void BeforeChange(const std::string& path) {
  if (!Log().on || path.empty() || Log().files.contains(path)) return;
  Log().files[path] = DurableOf(path);
}

void BeforeRename(const std::string& to) {
  if (Log().on) Log().target = DurableOf(to);
}

void Flushed(const std::string& path) { Log().files.erase(path); }

void FolderFlushed(const std::string& folder) {
  std::erase_if(Log().renames, [&](const PendingRename& r) { return FolderOf(r.to) == folder; });
}

void Renamed(const std::string& from, const std::string& to) {
  Journal& log = Log();
  if (!log.on) return;
  log.files.erase(to);
  if (auto moved = log.files.extract(from)) {
    moved.key() = to;
    log.files.insert(std::move(moved));
  }
  log.renames.push_back({from, to, log.target});
}

void Deleted(const std::string& path) {
  Log().files.erase(path);
  std::erase_if(Log().renames, [&](const PendingRename& r) { return r.to == path; });
}

void Lose(uint32_t seed) {
  std::mt19937 coin(seed);
  for (const auto& [path, durable] : Log().files) {
    std::string now;
    if (Slurp(path, now)) Spill(path, Mix(durable.bytes, now, coin));
  }
  for (auto r = Log().renames.rbegin(); r != Log().renames.rend(); ++r) {
    if (!(coin() & 1)) continue;
    if (::rename(r->to.c_str(), r->from.c_str()) != 0) continue;
    if (r->replaced.existed) Spill(r->to, r->replaced.bytes);
  }
  Stop();
}

}  // namespace platform::posix::faults::power_loss
