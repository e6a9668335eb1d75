// What the repair makes durable before it goes on: each table's data file
// and key files are on the disk when the table is done, a temporary file
// before it replaces its data file, and the folder's entry after that.
// The file system calls are seen where they reach the C library: this test
// program's own fsync and rename record each call and pass it on.
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "db/player/player_tables.h"
#include "db/repair/repair_database.h"
#include "db/records/record_dictionary.h"
#include "db_repair/repair_fixture.h"

namespace {

bool recording = false;
std::vector<std::string> calls;  // "sync NAME", "rename FROM TO": names only

std::string NameOf(int fd) {
  char target[4096];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
  return n < 0 ? "?" : std::filesystem::path(std::string(target, size_t(n))).filename().string();
}

}  // namespace

extern "C" int fsync(int fd) {
  if (recording) calls.push_back("sync " + NameOf(fd));
  return int(syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  if (recording) {
    calls.push_back("rename " + std::filesystem::path(from).filename().string() + " " +
                    std::filesystem::path(to).filename().string());
  }
  return next(from, to);
}

namespace repair_test {
namespace {

namespace d = db::dictionary;

class DurabilityTest : public RepairTest {
 protected:
  DurabilityTest() { calls.clear(); }
  ~DurabilityTest() override { recording = false; }

  // Position of the first such call at or after `from`; calls.size() if none.
  static size_t Find(const std::string& call, size_t from = 0) {
    return size_t(std::find(calls.begin() + std::ptrdiff_t(from), calls.end(), call) - calls.begin());
  }
  static std::string Calls() {
    std::string all;
    for (const std::string& c : calls) all += c + "\n";
    return all;
  }
};

TEST_F(DurabilityTest, TablesAreOnTheDiskWhenDoneAndATemporaryFileBeforeItReplacesItsDataFile) {
  Generate(20, true);
  std::filesystem::create_directories(HostWork("CLUBSANC.TMP"));  // CLUBSANC is rebuilt in place
  recording = true;

  db::RepairDatabase(false, "");

  recording = false;
  const size_t replaced = Find("rename PLAYERN.TMP PLAYERN.DAT");
  ASSERT_LT(replaced, calls.size()) << Calls();
  EXPECT_LT(Find("sync PLAYERN.TMP"), replaced) << Calls();
  EXPECT_LT(Find("sync DBASE", replaced), calls.size()) << "the folder, after the rename\n" << Calls();
  EXPECT_LT(Find("sync CLUBSANC.DAT"), calls.size()) << "rebuilt in place\n" << Calls();
  for (int t : {d::kPlayern, d::kPlayergr, d::kClubdef, d::kClubgame, d::kAttend, d::kPercent, d::kClubsanc}) {
    const db::PlayerTableDef& def = db::PlayerTable(t);
    for (int k = 0; k < def.key_count; ++k) {
      EXPECT_LT(Find("sync " + std::string(def.keys[size_t(k)].file)), calls.size()) << Calls();
    }
  }
}

}  // namespace
}  // namespace repair_test
