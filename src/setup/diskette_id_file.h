// The identification file of the install diskettes.
//
//   DISK (in the install folder, or in the current folder while no
//   installation is known) and its copies A:\DISK1, A:\DISK2, A:\DISK3:
//
//   OFFSET  SIZE  DESCRIPTION
//      0      4   the first four characters of the package version,
//                 followed by zero bytes when the version is shorter
//
// DISK is made afresh each time a series of diskettes starts and is left in
// place afterwards.
#pragma once
#include <string>

namespace setup {

constexpr int kDiskIdSize = 4;

// InstallDir + "DISK".
std::string DiskIdFilePath();

// The 4 bytes that identify diskettes of this version.
std::string DiskIdBytes(const std::string& version);

// Makes DiskIdFilePath() afresh with the identification bytes of
// PackageVersion. Failures are not reported here: they show when the file
// is copied to a diskette.
void PrepareDiskIdFile();

// Copies the identification file to "A:\DISK" + n with its own date and
// attributes. A diskette that does not end up with the right DISKn file
// (the file could not be made, read or written) counts as a failed copy of
// it: CancelFlag is set and the failure recorded for the wizard's message.
void CopyDiskIdFile(int n);

}  // namespace setup
