// Folder listing over a host folder: the whole folder is read at First and
// handed out sorted by name, so that listings are the same on every run.
#include "platform/listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/dos_time.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "platform/posix/attributes.h"
#include "platform/posix/dos_paths.h"
#include "platform/posix/fault_gate.h"

namespace platform {

struct Listing::State {
  std::vector<FoundEntry> entries;
  size_t next = 0;
};

namespace {

char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

// DOS wildcard match, case-insensitive: * any run, ? any one character.
bool Matches(const char* pattern, const char* name) {
  for (; *pattern; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (Matches(pattern + 1, rest)) return true;
        if (!*rest) return false;
      }
    }
    if (!*name) return false;
    if (*pattern != '?' && Upper(*pattern) != Upper(*name)) return false;
  }
  return !*name;
}

// "*.*" and "*" match every name, with or without an extension.
bool NameMatches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  if (Matches(pattern.c_str(), name.c_str())) return true;
  // "NAME.*" also matches "NAME" without an extension, as on Windows.
  return pattern.ends_with(".*") && name.find('.') == std::string::npos &&
         Matches(pattern.substr(0, pattern.size() - 2).c_str(), name.c_str());
}

bool Passes(int attributes, int mask) {
  int filtered = (kHidden | kSystem | kVolume | kDirectory) & ~mask;
  return (attributes & filtered) == 0;
}

void SplitPattern(const std::string& pattern, std::string& folder, std::string& name) {
  size_t cut = pattern.find_last_of("\\/:");
  folder = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  name = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
}

FoundEntry Describe(const std::string& host_folder, const std::string& name, bool& ok) {
  FoundEntry entry;
  entry.name = name;
  std::string host = host_folder + (host_folder.ends_with('/') ? "" : "/") + name;
  struct stat st;
  ok = stat(host.c_str(), &st) == 0;
  if (!ok) return entry;
  entry.attributes = posix::HostAttributes(host);
  entry.size = S_ISDIR(st.st_mode) ? 0 : int64_t(st.st_size);
  entry.dos_time = ToDosDateTime(st.st_mtime);
  return entry;
}

}  // namespace

Listing::Listing() = default;
Listing::~Listing() = default;
Listing::Listing(Listing&&) noexcept = default;
Listing& Listing::operator=(Listing&&) noexcept = default;

bool Listing::is_open() const { return state_ != nullptr; }

void Listing::Close() { state_.reset(); }

int Listing::First(const std::string& pattern, int mask, FoundEntry& entry) {
  Close();
  std::string folder, name;
  SplitPattern(pattern, folder, name);
  posix::Resolved r = posix::Resolve(folder.empty() ? "." : folder + ".");
  if (r.error) return SetIoResult(r.error), r.error;
  if (int error = posix::faults::Enter(posix::faults::Op::kListing, posix::faults::Effect::kReads, r.host)) {
    return SetIoResult(error), error;
  }
  DIR* dir = opendir(r.host.c_str());
  if (!dir) {
    int error = errno == ENOENT || errno == ENOTDIR ? kPathNotFound : posix::ErrorFromErrno(errno);
    return SetIoResult(error), error;
  }
  auto state = std::make_unique<State>();
  while (dirent* e = readdir(dir)) {
    std::string entry_name = e->d_name;
    bool dot = entry_name == "." || entry_name == "..";
    if (dot && r.is_root) continue;
    if (!NameMatches(name, entry_name)) continue;
    bool ok = false;
    FoundEntry found = Describe(r.host, entry_name, ok);
    if (ok && Passes(found.attributes, mask)) state->entries.push_back(found);
  }
  closedir(dir);
  std::sort(state->entries.begin(), state->entries.end(), [](const FoundEntry& a, const FoundEntry& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return Upper(x) < Upper(y); });
  });
  if (state->entries.empty()) return SetIoResult(kFileNotFound), kFileNotFound;
  state_ = std::move(state);
  SetIoResult(kOk);
  return Next(entry);
}

int Listing::Next(FoundEntry& entry) {
  if (!state_ || state_->next >= state_->entries.size()) return SetIoResult(kNoMoreFiles), kNoMoreFiles;
  entry = state_->entries[state_->next++];
  SetIoResult(kOk);
  return kOk;
}

}  // namespace platform
