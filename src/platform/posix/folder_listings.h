// The names of host folders, for the case-insensitive lookup of a name that
// is not there as spelt (dos_paths.cpp).
//
// Such a lookup reads the folder's whole listing. The listings of the last
// few folders read are kept, and kept right, with inotify: a watch is set on
// the folder before it is read, and every name made, removed or renamed in
// it afterwards, by this process or another, is an event applied to the kept
// names before they answer the next lookup. The kernel queues the event
// before the call that made the change returns, so a change that is done
// before a lookup begins is always seen by it. A modification time cannot do
// this: a change by another process within the same tick of the file
// system's clock as one of our own leaves the folder's time as our change
// alone would.
//
// A folder is kept by its identity (device and inode), and the watch is set
// on the very folder that is read (through its open descriptor). Listings
// are kept only on local file systems, whose every change passes through
// this kernel; where inotify is not to be had, or its queue overflowed, every
// lookup reads the folder afresh.
#pragma once
#include <sys/stat.h>

#include <string>

namespace platform::posix {

// The name in `folder` (a host path, `identity` its stat) that matches
// `wanted` case-insensitively, as the folder spells it; "" when none does or
// the folder cannot be read.
std::string FindInFolder(const std::string& folder, const struct stat& identity, const std::string& wanted);

}  // namespace platform::posix
