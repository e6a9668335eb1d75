// Host folders and the suite's view of them.
#include "host_folder.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include "platform/posix/dos_paths.h"
#endif

namespace dbtool {
namespace {

namespace fs = std::filesystem;

// Compares byte by byte, ignoring case. Each char is cast to unsigned char so that toupper gets a
// valid argument for bytes above 127. Texts of different lengths never match.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool HostFolderExists(const std::string& folder) {
  std::error_code error;
  return fs::is_directory(folder, error);
}

// The error of create_directories is ignored; success is judged only by whether the folder exists
// afterwards, so a folder that already exists also counts.
bool MakeHostFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return HostFolderExists(folder);
}

std::string FindHostFile(const std::string& folder, const std::string& name) {
  std::error_code error;
  // Any error while iterating, including a missing folder, ends the scan with "". The first
  // regular file in directory order that matches is returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (SameName(it->path().filename().string(), name) && it->is_regular_file(error)) return it->path().string();
  }
  return "";
}

std::string SuiteFolder(const std::string& folder) {
#ifdef _WIN32
  // The longest folder text of the configuration record.
  constexpr size_t kMaxSuiteFolder = 40;
  // Slashes become backslashes and a final backslash is added. For example, "D:/data" becomes
  // "D:\data\" (8 characters), which fits; anything longer than 40 characters yields "".
  std::string dos = folder;
  for (char& c : dos)
    if (c == '/') c = '\\';
  if (dos.empty() || dos.back() != '\\') dos += '\\';
  return dos.size() <= kMaxSuiteFolder ? dos : "";
#else
  std::error_code error;
  const fs::path absolute = fs::absolute(folder, error);
  if (error) return "";
  // Drive C: is mapped onto the absolute folder, so the suite's units always see the folder as
  // C:\.
  platform::posix::SetDrives({{'C', absolute.string()}});
  return "C:\\";
#endif
}

}  // namespace dbtool
