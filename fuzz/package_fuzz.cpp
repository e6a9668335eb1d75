// Fuzz target over the package entry walk: arbitrary bytes as a package
// part, unpacked into a folder. No crash, no hang, and no file may appear
// anywhere but inside the target folder.
//
// Input: byte 0 chooses the part (odd: DISK1.EXE, the rest behind 58000
// bytes of leading program and the marker; even: DISK2.BIN, the rest as it
// is).
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/posix/dos_paths.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"

namespace fs = std::filesystem;

namespace {

std::string root;  // host folder of drive C:

void WriteHost(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// C: must hold SETUP and TARGET and nothing else; SETUP only the part.
void CheckNothingOutside() {
  for (const auto& entry : fs::directory_iterator(root)) {
    std::string name = entry.path().filename().string();
    if (name != "SETUP" && name != "TARGET") std::abort();
  }
  for (const auto& entry : fs::directory_iterator(root + "/SETUP")) {
    std::string name = entry.path().filename().string();
    if (name != "DISK1.EXE" && name != "DISK2.BIN") std::abort();
  }
}

void MakeEmpty(const std::string& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "package-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  root = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  });
  platform::posix::SetDrives({{'C', root}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  MakeEmpty(root + "/SETUP");
  MakeEmpty(root + "/TARGET");
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  bool disk1 = data[0] & 1;
  if (disk1) WriteHost(root + "/SETUP/DISK1.EXE", std::string(58000, '\0') + "etamyllaT" + rest);
  else WriteHost(root + "/SETUP/DISK2.BIN", rest);
  setup::ResetSetupState();
  setup::FailedCopy = {};
  setup::SetupDir = "C:\\SETUP\\";
  setup::ExtractPart(disk1 ? 1 : 2, "C:\\TARGET\\");
  CheckNothingOutside();
  return 0;
}
