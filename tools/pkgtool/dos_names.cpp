// DOS 8.3 names.
#include "dos_names.h"

#include <cctype>
#include <cstring>

#include "setup/checksum_entry.h"
#include "setup/entry_names.h"

namespace pkgtool {
namespace {

bool AllowedCharacter(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return std::isalnum(u) || (c != '\0' && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr);
}

bool AllAllowed(const std::string& text) {
  for (char c : text)
    if (!AllowedCharacter(c)) return false;
  return true;
}

}  // namespace

std::string DosUpper(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string PrintableName(const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) out += c;
    else out += std::string("\\x") + kHex[u >> 4] + kHex[u & 15];
  }
  return out;
}

std::string NameProblem(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  bool short_name = !base.empty() && base.size() <= 8 && ext.size() <= 3 &&
                    (dot == std::string::npos || !ext.empty()) && AllAllowed(base) && AllAllowed(ext);
  if (!short_name) return "is not a DOS 8.3 name";
  if (setup::IsDeviceName(name)) return "is the name of a DOS device";
  std::string upper = DosUpper(name);
  if (upper == "DISK" || upper == "DISK1" || upper == "DISK2" || upper == "DISK3")
    return "is the name of a diskette identification file";
  if (upper == setup::kChecksumEntryName) return "is the name of the package's checksum entry";
  return "";
}

}  // namespace pkgtool
