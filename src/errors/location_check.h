// Drive and location checks made before a database is opened, and the free
// space of a drive for the repair's temporary files.
#pragma once
#include <cstdint>
#include <string>

namespace errors {

// Tests that the location's drive is usable and its folder exists; 0 when
// the location can be used. Every failure is told to the user first:
//   - a drive that is invalid (151), has no diskette (152) or is otherwise
//     unusable (150-162) in an OK/Cancel box; cancelled tells whether it was
//     answered with Cancel; the result is the device error;
//   - a folder that cannot be entered with "Location <location> not found."
//     (the location as passed) after a beep; the result is the I/O result of
//     changing into it.
// The reserved argument is not looked at.
int16_t CheckLocation(bool& cancelled, const std::string& location, int reserved);

// The I/O result of changing into the location's folder (0 when it can be
// entered). The current folder of every drive is the same afterwards.
int16_t CanEnterFolder(const std::string& location);

// Free bytes on the drive of the path (the current drive when the path holds
// no ":"); the letter may be in either case. 1 when the drive is not valid.
int64_t DriveFreeSpace(const std::string& path);

// A listing's error number as the DOS run time numbered device errors: the
// system's 19-31 become 150-162 and an invalid drive (15) becomes 151; other
// numbers stay.
int DeviceErrorNumber(int system_error);

}  // namespace errors
