// Temporary drives for tests.
#include "common/temp_drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/error_codes.h"
#include "platform/posix/dos_paths.h"
#include "platform/posix/test_support.h"
#include "ui/headless/headless.h"

namespace fs = std::filesystem;

namespace testing_support {

TempDrives::TempDrives(const std::string& letters) : letters_(letters) {
  std::string pattern = (fs::temp_directory_path() / "tm-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  if (!made) ADD_FAILURE() << "cannot make a temporary folder";
  root_ = pattern;
  std::map<char, std::string> drives;
  for (char letter : letters) {
    std::string host = root_ + "/" + char(std::tolower(static_cast<unsigned char>(letter)));
    fs::create_directories(host);
    drives[letter] = host;
  }
  platform::posix::SetDrives(drives);
  if (!letters.empty()) platform::posix::SetCurrentFolder(std::string(1, letters[0]) + ":\\");
  platform::posix::SetProgramPath("");
  platform::posix::ResetBeepCount();
  platform::TakeIoResult();
  ui::headless::Reset();
}

TempDrives::~TempDrives() {
  std::error_code ignored;
  // Read-only entries must become writable again before they can go.
  for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
  platform::posix::SetDrives({});
  platform::posix::SetProgramPath("");
}

std::string TempDrives::Host(char drive, const std::string& relative) const {
  std::string host = root_ + "/" + char(std::tolower(static_cast<unsigned char>(drive)));
  if (!relative.empty()) {
    std::string rel = relative;
    for (char& c : rel)
      if (c == '\\') c = '/';
    host += "/" + rel;
  }
  return host;
}

void TempDrives::WriteFile(const std::string& host, const std::string& bytes) {
  fs::create_directories(fs::path(host).parent_path());
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string TempDrives::ReadFile(const std::string& host) {
  std::ifstream in(host, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDrives::Exists(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0;
}

}  // namespace testing_support
