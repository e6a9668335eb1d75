// DOS paths over host folders: drive table, per-drive current folders and
// case-insensitive lookup.
#include "platform/posix/dos_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/error_codes.h"
#include "platform/posix/folder_listings.h"

namespace platform::posix {
namespace {

struct DriveState {
  std::map<char, std::string> roots;   // letter -> host folder
  std::map<char, std::string> current; // letter -> "\A\B" ("" = root)
  char current_drive = 0;
};

DriveState& State() {
  static DriveState state;
  return state;
}

bool initialised = false;

void EnsureInitialised() {
  if (!initialised) LoadDrivesFromEnvironment();
}

std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> names;
  std::string name;
  for (char c : text) {
    if (c == '\\' || c == '/') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

// Applies "." and ".." to a list of names; ".." at the top stays at the top.
std::vector<std::string> Collapse(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& n : names) {
    if (n == ".") continue;
    if (n == "..") {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out.push_back(n);
  }
  return out;
}

bool IsFolder(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Below(const std::string& folder, const std::string& name) {
  return folder + (folder.ends_with('/') ? "" : "/") + name;
}

// Looks at what a resolved host path names, for Resolved::found and entry.
void NoteEntry(Resolved& r, const std::string& host) {
  r.found = lstat(host.c_str(), &r.entry) == 0;
  if (r.found && S_ISLNK(r.entry.st_mode) && stat(host.c_str(), &r.entry) != 0) r.entry.st_mode = 0;
}

// Walks names below a host root, matching each case-insensitively. A name
// there as spelt costs one lstat (a stat more for a link); another spelling
// is looked for among the folder's names (folder_listings.h), which needs
// the folder's identity: known from the step before, or the root's, taken
// when first needed. The last name need not exist; every one before it must
// be a folder, or a link to one.
//
// A drive whose root is no folder is not ready. A name found below the root
// shows that it is one, so the root is looked at only when the first name
// is not there as spelt, or there is none.
Resolved Walk(std::string host, const std::vector<std::string>& names, char drive) {
  Resolved r;
  r.drive = drive;
  r.is_root = names.empty();
  struct stat folder;  // the folder `host` names, once known
  bool folder_known = false;
  if (names.empty()) {
    NoteEntry(r, host);
    if (drive && !(r.found && S_ISDIR(r.entry.st_mode))) r.error = kNotReady;
  }
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    std::string path = Below(host, names[i]);
    struct stat st;
    bool there = lstat(path.c_str(), &st) == 0;
    if (!there) {
      const int error = errno;
      if (error != ENOTDIR && !folder_known) folder_known = stat(host.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
      // ENOTDIR: what the walk has reached is no folder.
      if (error == ENOTDIR || !folder_known) {
        r.error = i == 0 && drive ? kNotReady : kPathNotFound;
        return r;
      }
      const std::string found = FindInFolder(host, folder, names[i]);
      if (!found.empty()) path = Below(host, found);
      there = !found.empty() && lstat(path.c_str(), &st) == 0;
    }
    if (!there && !last) {
      r.error = kPathNotFound;
      return r;
    }
    host = path;
    if (there && S_ISLNK(st.st_mode) && stat(host.c_str(), &st) != 0) st.st_mode = 0;
    if (last) {
      r.found = there;
      if (there) r.entry = st;
      break;
    }
    if (!S_ISDIR(st.st_mode)) {
      r.error = kPathNotFound;
      return r;
    }
    folder = st;
    folder_known = true;
  }
  if (r.error == 0) r.host = host;
  return r;
}

char DriveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return char(std::toupper(static_cast<unsigned char>(path[0])));
  return 0;
}

}  // namespace

int ErrorFromErrno(int err) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES: case EPERM: case EISDIR: case EBUSY: return kAccessDenied;
    case EROFS: return kWriteProtect;
    case ENOSPC: case EDQUOT: return kDiskFull;
    case EMFILE: case ENFILE: return kTooManyOpenFiles;
    case EEXIST: return kFileExists;
    case ENOTEMPTY: return kDirNotEmpty;
    case EBADF: return kInvalidHandle;
    case EXDEV: return kNotSameDevice;
    case ENOMEM: return kNotEnoughMemory;
    case ENAMETOOLONG: return kInvalidName;
    case EINVAL: return kInvalidParameter;
    default: return kGenFailure;
  }
}

void SetDrives(const std::map<char, std::string>& drives) {
  initialised = true;
  DriveState& s = State();
  s.roots.clear();
  s.current.clear();
  for (const auto& [letter, root] : drives)
    s.roots[char(std::toupper(static_cast<unsigned char>(letter)))] = root;
  s.current_drive = 0;
  if (s.roots.count('C')) s.current_drive = 'C';
  else if (!s.roots.empty()) s.current_drive = s.roots.begin()->first;
}

void LoadDrivesFromEnvironment() {
  std::map<char, std::string> drives;
  const char* env = std::getenv("TALLYMATE_DRIVES");
  std::string text = env ? env : "";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    if (item.size() > 2 && item[1] == '=' && std::isalpha(static_cast<unsigned char>(item[0])))
      drives[item[0]] = item.substr(2);
    start = end + 1;
  }
  SetDrives(drives);
}

Resolved Resolve(const std::string& path) {
  EnsureInitialised();
  DriveState& s = State();
  if (path.starts_with('/')) return Walk("/", Collapse(SplitNames(path)), 0);
  char drive = DriveOf(path);
  std::string rest = drive ? path.substr(2) : path;
  if (!drive) drive = s.current_drive;
  if (!drive) {
    // No drive table: a relative host path.
    Resolved r;
    r.host = path;
    for (char& c : r.host)
      if (c == '\\') c = '/';
    if (r.host.empty()) r.host = ".";
    NoteEntry(r, r.host);
    return r;
  }
  auto root = s.roots.find(drive);
  if (root == s.roots.end()) {
    Resolved r;
    r.drive = drive;
    r.error = kNotReady;
    return r;
  }
  std::vector<std::string> names;
  if (!(rest.starts_with('\\') || rest.starts_with('/'))) names = SplitNames(s.current[drive]);
  for (auto& n : SplitNames(rest)) names.push_back(n);
  return Walk(root->second, Collapse(names), drive);
}

bool SetCurrentFolder(const std::string& path) {
  EnsureInitialised();
  DriveState& s = State();
  Resolved r = Resolve(path);
  if (r.error == 0 && !IsFolder(r.host)) r.error = (access(r.host.c_str(), F_OK) == 0) ? kInvalidName : kFileNotFound;
  if (r.error == kFileNotFound) r.error = kPathNotFound;
  if (r.error) {
    SetIoResult(r.error);
    return false;
  }
  if (r.drive == 0) {
    if (chdir(r.host.c_str()) != 0) {
      SetIoResult(ErrorFromErrno(errno));
      return false;
    }
    s.current_drive = 0;
  } else {
    std::string rel = r.host.substr(s.roots[r.drive].size());
    std::string dos;
    for (auto& n : SplitNames(rel)) dos += "\\" + n;
    s.current[r.drive] = dos;
    s.current_drive = r.drive;
  }
  SetIoResult(kOk);
  return true;
}

std::string CurrentFolder() {
  EnsureInitialised();
  DriveState& s = State();
  if (!s.current_drive) {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
  }
  std::string folder = s.current[s.current_drive];
  return std::string(1, s.current_drive) + ":" + (folder.empty() ? "\\" : folder);
}

}  // namespace platform::posix
