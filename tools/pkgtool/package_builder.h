// Writes a package: DISK1.EXE (the leading program, padding, the marker,
// the package and leading-program headers, the checksum entry, the entries
// of part 1) and DISK2.BIN, DISK3.BIN (part header, checksum entry,
// entries). The format is described in setup/entry_header.h, the checksum
// entry in setup/checksum_entry.h: it lists the CRC-32s of the bytes as
// they were written (computed while writing), so that the package agrees
// with itself even when a file changes while it is built.
#pragma once
#include <string>
#include <vector>

#include "package_files.h"

namespace pkgtool {

// Where the marker goes behind a leading program of that size: 58000, or
// the program's end when it is longer; -1 when the scan would not reach it.
int64_t MarkerPosition(int64_t lead_size);

// Writes the three parts into `folder` (made when missing; its parent
// must be there). A part lists at most 65535 entries in its checksum entry. Each is
// written under a temporary name; none is renamed into place before all
// three are complete, so a failed build leaves the folder as it was.
// "" or the problem.
std::string WritePackage(const std::string& folder, const std::string& version, const PackageFile& lead,
                         const std::vector<PackageFile>& files);

}  // namespace pkgtool
