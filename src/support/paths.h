// Path and folder routines on DOS-style paths, shared by the whole suite.
//
// Paths are plain texts: drive letter, colon, backslash-separated names.
// Exactly two characters separate: backslash and colon (a slash is an
// ordinary character). Every routine returns a new text and leaves its
// arguments alone; none fails on an ordinary input.
#pragma once
#include <cstdint>
#include <string>

namespace support {

// The normal form of a folder path: "A" -> "A:\", "C:" -> "C:\",
// "C:\TALLYMAT" -> "C:\TALLYMAT\"; "" and "\" stay as they are.
std::string NormalizeDir(const std::string& path);

// The path less its last component: "C:\A\B.EXE" -> "C:\A", "C:\A" -> "C:\",
// "C:X" -> "C:", "\X" -> "\", "B.EXE" -> "". A drive root stays unchanged.
std::string ParentDir(const std::string& path);

// A backslash appended where a folder path lacks one: "C:" -> "C:\",
// "abc" -> "abc\"; paths shorter than 3 characters (but "X:") stay.
std::string AddBackslash(const std::string& path);

// The text after the last backslash or colon (at most 260 characters), cut
// before its last ".": "C:\X\SETUP.EXE" -> "SETUP", "A.B.C" -> "A.B".
std::string NameWithoutExt(const std::string& path);

// True when the path names a folder that can be entered. A path ending in a
// backslash is false unless it is a drive ("C:\" or "C:"). The current folder
// of every drive is the same afterwards as before.
bool DirExists(const std::string& path);

// Decimal text, with a leading "-" when negative.
std::string IntToDecimal(int32_t value);

}  // namespace support
