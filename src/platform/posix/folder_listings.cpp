// Kept folder listings, kept right by inotify (folder_listings.h).
#include "platform/posix/folder_listings.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace platform::posix {
namespace {

// Enough for a small install's folders (the setup's, the install folder,
// its subfolders, the data folder), few enough to cost nothing to search.
constexpr size_t kKeptFolders = 8;
constexpr uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

// A folder's names, lower-cased -> as the folder spells them (a host folder
// may hold several spellings of one name).
using Names = std::unordered_multimap<std::string, std::string>;

struct Kept {
  dev_t device;
  ino_t inode;
  int watch;
  uint64_t used;  // when it last answered, for dropping the least used
  Names names;
};

struct Listings {
  int queue = -1;            // the inotify descriptor, -1: none open
  bool unavailable = false;  // inotify cannot be had: no listing is kept
  bool forked = false;       // this is a child that inherited the queue
  uint64_t clock = 0;
  std::vector<Kept> kept;
  std::map<dev_t, bool> local;  // by device: whether listings may be kept
};

Listings& KeptListings() {
  static Listings listings;
  return listings;
}

// Names compare as DOS compares them, ASCII letters only, as strcasecmp
// does in the C locale.
std::string Lower(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return name;
}

void AddName(Names& names, const std::string& name) {
  auto [first, last] = names.equal_range(Lower(name));
  for (auto it = first; it != last; ++it)
    if (it->second == name) return;
  names.emplace(Lower(name), name);
}

void RemoveName(Names& names, const std::string& name) {
  auto [first, last] = names.equal_range(Lower(name));
  for (auto it = first; it != last; ++it)
    if (it->second == name) {
      names.erase(it);
      return;
    }
}

// Forgets every kept listing; closing the queue removes its watches.
void DropAll(Listings& l) {
  if (l.queue >= 0) close(l.queue);
  l.queue = -1;
  l.kept.clear();
}

// A child process must not read its parent's queue (the parent would miss
// the events it took); it starts afresh.
void AfterFork() { KeptListings().forked = true; }

Kept* ByWatch(Listings& l, int watch) {
  for (Kept& k : l.kept)
    if (k.watch == watch) return &k;
  return nullptr;
}

void Apply(Listings& l, const inotify_event& e) {
  if (e.mask & IN_Q_OVERFLOW) return DropAll(l);
  Kept* kept = ByWatch(l, e.wd);
  if (!kept) return;
  if (e.mask & IN_IGNORED) {  // the folder is gone (or unmounted)
    l.kept.erase(l.kept.begin() + (kept - l.kept.data()));
    return;
  }
  if (e.len == 0) return;
  if (e.mask & (IN_CREATE | IN_MOVED_TO)) AddName(kept->names, e.name);
  else if (e.mask & (IN_DELETE | IN_MOVED_FROM)) RemoveName(kept->names, e.name);
}

// Applies every event queued so far. A read that leaves room for the
// largest event took all there were when it was made.
void Drain(Listings& l) {
  alignas(inotify_event) char buffer[16 * 1024];
  constexpr size_t kLargest = sizeof(inotify_event) + NAME_MAX + 1;
  while (l.queue >= 0) {
    const ssize_t got = read(l.queue, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (errno != EAGAIN) DropAll(l);
      return;
    }
    for (ssize_t at = 0; at < got && l.queue >= 0;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      Apply(l, *e);
      at += ssize_t(sizeof(inotify_event) + e->len);
    }
    if (size_t(got) + kLargest <= sizeof buffer) return;
  }
}

// Whether every change to the folder's file system passes through this
// kernel (and so through inotify): local disks and memory, not network
// file systems, FUSE or overlays.
bool IsLocal(Listings& l, int folder, dev_t device) {
  auto known = l.local.find(device);
  if (known != l.local.end()) return known->second;
  struct statfs fs;
  bool local = false;
  if (fstatfs(folder, &fs) == 0)
    switch (fs.f_type) {
      case EXT4_SUPER_MAGIC: case TMPFS_MAGIC: case XFS_SUPER_MAGIC: case BTRFS_SUPER_MAGIC: local = true; break;
      default: break;
    }
  return l.local[device] = local;
}

bool OpenQueue(Listings& l) {
  if (l.queue >= 0) return true;
  static const bool registered = pthread_atfork(nullptr, nullptr, AfterFork) == 0;
  l.queue = registered ? inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
  l.unavailable = l.queue < 0;
  l.kept.reserve(kKeptFolders);
  return !l.unavailable;
}

// Reads the open folder's names into `names`; closes the descriptor. False
// when the folder could not be read to its end.
bool ReadNames(int folder, Names& names) {
  DIR* dir = fdopendir(folder);
  if (!dir) {
    close(folder);
    return false;
  }
  for (;;) {
    errno = 0;  // readdir's end and its failure differ only in errno
    const dirent* e = readdir(dir);
    if (!e) break;
    const std::string name = e->d_name;
    if (name != "." && name != "..") AddName(names, name);
  }
  const bool whole = errno == 0;
  closedir(dir);
  return whole;
}

// Sets a watch on the open folder and reads it: the listing kept, the least
// used one dropped to make room; nullptr when the folder's listing is not to
// be kept. Closes the descriptor.
Kept* KeepFolder(Listings& l, int folder, const struct stat& identity) {
  // The watch goes on the folder the descriptor holds, whatever its path
  // names by now.
  const std::string self = "/proc/self/fd/" + std::to_string(folder);
  if (!IsLocal(l, folder, identity.st_dev) || !OpenQueue(l)) {
    close(folder);
    return nullptr;
  }
  const int watch = inotify_add_watch(l.queue, self.c_str(), kWatched);
  if (watch < 0) {  // no watch to be had (no /proc, no watches left)
    l.unavailable = true;
    DropAll(l);
    close(folder);
    return nullptr;
  }
  if (l.kept.size() == kKeptFolders) {
    auto least = l.kept.begin();
    for (auto it = l.kept.begin(); it != l.kept.end(); ++it)
      if (it->used < least->used) least = it;
    inotify_rm_watch(l.queue, least->watch);
    l.kept.erase(least);
  }
  l.kept.push_back({identity.st_dev, identity.st_ino, watch, 0, {}});
  if (ReadNames(folder, l.kept.back().names)) return &l.kept.back();
  inotify_rm_watch(l.queue, watch);
  l.kept.pop_back();
  return nullptr;
}

// The first name of the folder that matches, read afresh.
std::string Scan(const std::string& folder, const std::string& wanted) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return "";
  const std::string lower = Lower(wanted);
  std::string found;
  while (dirent* e = readdir(dir))
    if (Lower(e->d_name) == lower) {
      found = e->d_name;
      break;
    }
  closedir(dir);
  return found;
}

}  // namespace

std::string FindInFolder(const std::string& folder, const struct stat& identity, const std::string& wanted) {
  Listings& l = KeptListings();
  if (l.forked) {
    DropAll(l);
    l.forked = false;
  }
  if (l.unavailable) return Scan(folder, wanted);
  Drain(l);
  Kept* kept = nullptr;
  for (Kept& k : l.kept)
    if (k.device == identity.st_dev && k.inode == identity.st_ino) kept = &k;
  if (auto local = l.local.find(identity.st_dev); !kept && local != l.local.end() && !local->second)
    return Scan(folder, wanted);
  if (!kept) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "";
    struct stat opened;
    // The path may name another folder by now: the listing kept is of the
    // one opened, and is asked for by that one's identity.
    if (fstat(fd, &opened) == 0 && opened.st_dev == identity.st_dev && opened.st_ino == identity.st_ino)
      kept = KeepFolder(l, fd, identity);
    else
      close(fd);
    if (!kept) return Scan(folder, wanted);
  }
  kept->used = ++l.clock;
  const auto hit = kept->names.find(Lower(wanted));
  return hit == kept->names.end() ? "" : hit->second;
}

}  // namespace platform::posix
