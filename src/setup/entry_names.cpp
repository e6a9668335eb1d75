// Entry names that may be unpacked.
#include "setup/entry_names.h"

#include <cctype>
#include <vector>

namespace setup {
namespace {

// The ANSI (Windows-1252) superscript digits that Windows also takes as the
// number of a COM or LPT device.
constexpr char kSuperscriptOne = '\xB9', kSuperscriptTwo = '\xB2', kSuperscriptThree = '\xB3';
// Characters no Windows file name holds; the colon also names a drive.
constexpr char kRefusedCharacters[] = ":<>\"|?*";

std::vector<std::string> Components(const std::string& name) {
  std::vector<std::string> parts(1);
  for (char c : name) {
    if (c == '\\' || c == '/') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool IsDeviceName(const std::string& component) {
  // Windows takes the part before the first dot, less trailing spaces.
  std::string base = Upper(component.substr(0, component.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  if (base.size() != 4 || !(base.starts_with("COM") || base.starts_with("LPT"))) return false;
  char digit = base[3];
  return (digit >= '1' && digit <= '9') || digit == kSuperscriptOne || digit == kSuperscriptTwo ||
         digit == kSuperscriptThree;
}

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.find_first_of(kRefusedCharacters) != std::string::npos) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32) return false;  // NUL included
  if (name[0] == '\\' || name[0] == '/') return false;
  for (const std::string& part : Components(name)) {
    if (part == "." || part == ".." || IsDeviceName(part)) return false;
  }
  return true;
}

}  // namespace setup
