// Entry names that may be unpacked.
#include "setup/entry_names.h"

#include <cctype>
#include <vector>

namespace setup {
namespace {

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
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
         base[3] <= '9';
}

bool IsSafeEntryName(const std::string& name) {
  if (name.empty() || name.find(':') != std::string::npos) return false;
  if (name[0] == '\\' || name[0] == '/') return false;
  for (const std::string& part : Components(name)) {
    if (part == "." || part == ".." || IsDeviceName(part)) return false;
  }
  return true;
}

}  // namespace setup
