// Attribute bits over permission bits and the user.DOSATTRIB extended attribute.
#include "platform/posix/attributes.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"

namespace platform::posix {
namespace {

constexpr const char* kXattr = "user.DOSATTRIB";
constexpr int kStoredBits = kHidden | kSystem | kArchive;

// The stored bits, or -1 when the file has none stored.
int StoredBits(const std::string& host) {
  char text[32] = {};
  ssize_t n = getxattr(host.c_str(), kXattr, text, sizeof text - 1);
  if (n <= 0) return -1;
  return int(std::strtol(text, nullptr, 0)) & kStoredBits;
}

}  // namespace

int HostAttributes(const std::string& host) {
  struct stat st;
  if (stat(host.c_str(), &st) != 0) return -1;
  int stored = StoredBits(host);
  int attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes = kDirectory | (stored < 0 ? 0 : stored & (kHidden | kSystem));
  } else {
    attributes = stored < 0 ? kArchive : stored;
  }
  if (!(st.st_mode & S_IWUSR)) attributes |= kReadOnly;
  return attributes == 0 ? kNormal : attributes;
}

bool SetHostAttributes(const std::string& host, int attributes, const struct stat& known) {
  const mode_t mode = known.st_mode & 07777;
  const mode_t wanted = (attributes & kReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  if (wanted != mode && chmod(host.c_str(), wanted) != 0) return false;
  char text[16];
  int n = std::snprintf(text, sizeof text, "0x%x", attributes & kStoredBits);
  // A file system without extended attributes keeps only read-only.
  setxattr(host.c_str(), kXattr, text, size_t(n), 0);
  return true;
}

bool IsReadOnly(const struct stat& known) { return !S_ISDIR(known.st_mode) && !(known.st_mode & S_IWUSR); }

}  // namespace platform::posix
