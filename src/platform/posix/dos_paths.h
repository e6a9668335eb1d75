// How the posix backend maps DOS paths onto host folders, the way Wine's
// dosdevices does:
//
//   - a drive table maps letters to host folders ("C=/srv/c;A=/media/floppy",
//     from TALLYMATE_DRIVES or set by tests); letters not in the table are
//     drives that are not ready;
//   - each drive has its own current folder, and one drive is current;
//   - names are looked up case-insensitively, as on Windows;
//   - a path that begins with "/" is a host path (the native tools take
//     them); backslashes in it separate names like slashes.
//
// Without any drive, relative paths are host paths relative to the process's
// working folder.
#pragma once
#include <sys/stat.h>

#include <map>
#include <string>

namespace platform::posix {

struct Resolved {
  std::string host;     // the host path, when error is 0
  int error = 0;        // Windows error number
  char drive = 0;       // drive letter, or 0 for a host path
  bool is_root = false; // the path names a drive's root (or "/")
  // Whether the last name is there, and what it names then (a link
  // followed; st_mode 0 for one that leads nowhere), as the walk found it:
  // the backend's calls need not look again.
  bool found = false;
  struct stat entry {};
};

// Resolves a DOS path to a host path. The last name need not exist (for
// creating); every folder before it must.
Resolved Resolve(const std::string& dos_path);

// The drive table and the current folders.
void SetDrives(const std::map<char, std::string>& drives);
void LoadDrivesFromEnvironment();
bool SetCurrentFolder(const std::string& dos_path);
std::string CurrentFolder();

// errno to the Windows error number.
int ErrorFromErrno(int err);

}  // namespace platform::posix
