// DOS attributes of host files: read-only on the write-permission bits;
// hidden, system and archive in the extended attribute user.DOSATTRIB as the
// ASCII text "0x<hex>" (the convention Wine and Samba share). A file without
// that attribute reads as archive, as Wine shows it. Where the file system
// has no extended attributes, only read-only and directory are kept.
#pragma once
#include <sys/stat.h>

#include <string>

namespace platform::posix {

// Attribute bits of a host path, or -1 (errno set).
int HostAttributes(const std::string& host);
// `known`: what the host path names (links followed), as a walk found it.
bool SetHostAttributes(const std::string& host, int attributes, const struct stat& known);
// Read-only: a file without its owner's write permission.
bool IsReadOnly(const struct stat& known);

}  // namespace platform::posix
