// The system's error mode of the suite's Windows programs.
//
// The programs probe drives that may hold no medium: the drives C: to Z:
// for an installation, A: for a diskette, the folders of CS.CFG. With the
// system's default error mode, such a probe on a PC with an empty card
// reader or DVD drive puts up the system's own "There is no disk in the
// drive" box before the program can say anything. So every program sets
// the quiet mode below first thing: the probe then just fails, and the
// program reports it in its own words. Programs they start get the default
// mode back (StartProgram, process.cpp).
#pragma once
#include "platform/win32/windows_api.h"

namespace platform::win32 {

// No critical-error box ("no disk", "drive not ready"), no box when a file
// cannot be opened.
inline constexpr UINT kQuietErrorMode = SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX;

inline void QuietSystemErrorBoxes() { ::SetErrorMode(kQuietErrorMode); }

}  // namespace platform::win32
