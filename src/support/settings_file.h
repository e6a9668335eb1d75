// The program's INI settings file: beside the program file, named after it
// with the extension ".INI" (C:\SUITE\PROG.EXE reads C:\SUITE\PROG.INI).
// Fixed once at start; read-only.
#pragma once
#include <string>

namespace support {

// Full path of the settings file; empty until FixSettingsFile has run.
extern std::string SettingsFile;

// Sets SettingsFile from platform::ProgramPath().
void FixSettingsFile();

// The value of key in section of SettingsFile, or the default when the file,
// the section or the key is missing; at most 199 characters.
std::string ReadSetting(const std::string& key, const std::string& default_value, const std::string& section);

// The dialogs' font size in points: [Global] ViewFontSize, 12 when missing,
// 0 when it is not a number.
int GetViewFontSize();

}  // namespace support
