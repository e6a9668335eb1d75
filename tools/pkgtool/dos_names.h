// File names a package may carry: DOS 8.3 names that the setup unpacks.
#pragma once
#include <string>

namespace pkgtool {

// Why the name cannot go into a package, or "" when it can: it must be an
// 8.3 name (1-8 characters, optionally "." and 1-3 more, of the characters
// DOS allows), no device name, and not the name of an identification file
// (DISK, DISK1, DISK2, DISK3) that the diskette writer puts beside them,
// nor that of the checksum entry (~TMSUMS.CRC) that leads every part.
std::string NameProblem(const std::string& name);

// Upper-case form, for comparing names as DOS does.
std::string DosUpper(const std::string& name);

// A name as it is printed: every byte outside printable ASCII (below 32,
// 127 and above) as \xHH, so that a NUL or a control byte shows.
std::string PrintableName(const std::string& name);

}  // namespace pkgtool
