// Which entry names of a package may be unpacked: a name must keep the file
// inside the folder it is unpacked into and must name a file, not a device.
#pragma once
#include <string>

namespace setup {

// False for an empty name, a name holding a colon or beginning with a
// backslash or slash, a name with a "." or ".." component (backslash and
// slash both separate, as Windows takes either), and a name any component of
// which is a DOS device (CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, any case,
// with or without an extension): Windows opens the device for such a path.
bool IsSafeEntryName(const std::string& name);

// True when the name (one component) is a DOS device name.
bool IsDeviceName(const std::string& component);

}  // namespace setup
