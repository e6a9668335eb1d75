// The settings file of settings_file.h.
#include "support/settings_file.h"

#include "platform/process.h"
#include "support/conversions.h"
#include "support/paths.h"

namespace support {
namespace {
constexpr size_t kMaxSetting = 199;
}

std::string SettingsFile;

void FixSettingsFile() {
  std::string program = platform::ProgramPath();
  SettingsFile = AddBackslash(ParentDir(program)) + NameWithoutExt(program) + ".INI";
}

std::string ReadSetting(const std::string& key, const std::string& default_value, const std::string& section) {
  return platform::ReadIniString(SettingsFile, section, key, default_value).substr(0, kMaxSetting);
}

int GetViewFontSize() { return TextToInt(ReadSetting("ViewFontSize", "12", "Global")); }

}  // namespace support
