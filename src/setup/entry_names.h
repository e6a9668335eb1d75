// Which entry names of a package may be unpacked: a name must keep the file
// inside the folder it is unpacked into and must name a file, not a device.
#pragma once
#include <string>

namespace setup {

// False for an empty name, a name holding a colon or beginning with a
// backslash or slash, a name with a "." or ".." component (backslash and
// slash both separate, as Windows takes either), a name any component of
// which is a DOS device (IsDeviceName): Windows opens the device for such a
// path; and a name holding a byte Windows refuses in file names: a NUL or
// any other byte below 32, or one of < > " | ? *. A NUL would also cut the
// path short where the system reads it, so that "LPT1\0AB" opened LPT1.
bool IsSafeEntryName(const std::string& name);

// True when the name (one component) is a DOS device name: CON, PRN, AUX,
// NUL, COM1-COM9, LPT1-LPT9, and COM and LPT followed by one of the ANSI
// superscript digits 1, 2, 3 (bytes B9, B2, B3), in any case, with or
// without an extension, less trailing spaces.
bool IsDeviceName(const std::string& component);

}  // namespace setup
