// The posix backend's case-insensitive lookup against a folder that another
// process changes: a name made, removed or renamed behind the backend's back
// (raw POSIX calls, in another case) is seen by the very next call, however
// soon it comes after the backend last looked in that folder, and whatever
// the backend itself has made there in between. And the walk along a path:
// a file in the middle is no folder, a link to a folder is one.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"

using testing_support::TempDrives;

namespace {

class NameLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mkdir(Host("").c_str(), 0777), 0); }

  // The host path of a name in C:\DIR.
  std::string Host(const std::string& name) const { return drives_.Host('C', "DIR/" + name); }
  // Raw POSIX changes, behind the backend's back.
  void Make(const std::string& name) {
    int fd = open(Host(name).c_str(), O_CREAT | O_WRONLY, 0666);
    ASSERT_GE(fd, 0) << name;
    close(fd);
  }
  void Remove(const std::string& name) { ASSERT_EQ(unlink(Host(name).c_str()), 0) << name; }
  // The names the host folder holds, sorted.
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    DIR* dir = opendir(Host("").c_str());
    while (dirent* e = dir ? readdir(dir) : nullptr)
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (dir) closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }
  // A file made through the backend, as the copier makes one: under a
  // temporary name, then renamed over its target.
  void Unpack(const std::string& target) {
    platform::File file = platform::File::Create("C:\\DIR\\~TMSETUP.COPY");
    ASSERT_TRUE(file.is_open());
    ASSERT_EQ(file.Write("x", 1), 1);
    ASSERT_TRUE(file.Close());
    ASSERT_TRUE(platform::ReplaceFile("C:\\DIR\\~TMSETUP.COPY", "C:\\DIR\\" + target));
  }

  TempDrives drives_{"C"};
};

// Many rounds in quick succession, so that changes fall within one tick of
// the file system's clock as well as across ticks.
constexpr int kRounds = 300;

TEST_F(NameLookupTest, NameMadeOrRemovedBehindTheBackendIsSeenAtOnce) {
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_FALSE(platform::FileExists("C:\\DIR\\FOO"));
    Make("foo");
    EXPECT_TRUE(platform::FileExists("C:\\DIR\\FOO"));
    EXPECT_TRUE(platform::FileExists("c:\\dir\\Foo"));
    Remove("foo");
    EXPECT_FALSE(platform::FileExists("C:\\DIR\\FOO"));
  }
  EXPECT_EQ(HostNames(), std::vector<std::string>{});
}

TEST_F(NameLookupTest, NameRenamedBehindTheBackendIsSeenAtOnce) {
  Make("foo");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool at_foo = round % 2 == 0;
    EXPECT_TRUE(platform::FileExists(at_foo ? "C:\\DIR\\FOO" : "C:\\DIR\\BAR"));
    EXPECT_FALSE(platform::FileExists(at_foo ? "C:\\DIR\\BAR" : "C:\\DIR\\FOO"));
    ASSERT_EQ(rename(Host(at_foo ? "foo" : "bar").c_str(), Host(at_foo ? "bar" : "foo").c_str()), 0);
  }
}

// The backend's own creates and renames in the folder, with another
// process's between them: the backend never makes a second spelling of a
// name that is there, nor misses one that is gone.
TEST_F(NameLookupTest, OwnChangesAndOthersInterleaved) {
  std::vector<std::string> expected;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string n = std::to_string(round);
    Unpack("F" + n + ".DAT");  // the backend's own
    Make("g" + n + ".dat");    // another process's, right after
    EXPECT_TRUE(platform::FileExists("C:\\DIR\\G" + n + ".DAT"));
    // The backend replaces the other's file under its own spelling.
    Unpack("G" + n + ".DAT");
    Make("h" + n + ".dat");
    Remove("h" + n + ".dat");
    EXPECT_FALSE(platform::FileExists("C:\\DIR\\H" + n + ".DAT"));
    expected.push_back("F" + n + ".DAT");
    expected.push_back("g" + n + ".dat");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(HostNames(), expected);
}

TEST_F(NameLookupTest, CreateMeetsTheNameAnotherProcessMade) {
  for (int round = 0; round < kRounds / 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_FALSE(platform::FileExists("C:\\DIR\\DATA.DAT"));
    Make("data.dat");
    EXPECT_TRUE(platform::File::Create("C:\\DIR\\DATA.DAT").is_open());
    EXPECT_EQ(HostNames(), std::vector<std::string>{"data.dat"});
    Remove("data.dat");
    EXPECT_TRUE(platform::File::Create("C:\\DIR\\DATA.DAT").is_open());
    EXPECT_EQ(HostNames(), std::vector<std::string>{"DATA.DAT"});
    Remove("DATA.DAT");
  }
}

TEST_F(NameLookupTest, FolderReplacedBehindTheBackend) {
  Make("old");
  for (int round = 0; round < kRounds / 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::string gone = round % 2 ? "new" : "old", made = round % 2 ? "old" : "new";
    EXPECT_TRUE(platform::FileExists("C:\\DIR\\" + gone));
    EXPECT_FALSE(platform::FileExists("C:\\DIR\\" + made));
    // The folder goes, and one of the same name comes with the other name.
    Remove(gone);
    ASSERT_EQ(rmdir(Host("").c_str()), 0);
    ASSERT_EQ(mkdir(Host("").c_str(), 0777), 0);
    Make(made);
    EXPECT_FALSE(platform::FileExists("C:\\DIR\\" + gone));
    EXPECT_TRUE(platform::FileExists("c:\\dir\\" + made));
  }
  // A folder made behind the backend's back, in another case, holds files.
  ASSERT_EQ(mkdir(Host("sub").c_str(), 0777), 0);
  EXPECT_TRUE(platform::File::Create("C:\\DIR\\SUB\\INNER.DAT").is_open());
  EXPECT_TRUE(TempDrives::Exists(Host("sub/INNER.DAT")));
}

// A child process (the fault sweeps run their scenarios in one) that looks
// in the folder after making a name there: the parent still sees the name.
TEST_F(NameLookupTest, ChangesSeenByAChildAreSeenByTheParentToo) {
  EXPECT_FALSE(platform::FileExists("C:\\DIR\\FOO"));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Make("foo");
    _exit(platform::FileExists("C:\\DIR\\FOO") && !platform::FileExists("C:\\DIR\\BAR") ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(platform::FileExists("C:\\DIR\\FOO"));
}

TEST_F(NameLookupTest, WalkThroughFilesAndLinks) {
  Make("file.dat");
  ASSERT_EQ(mkdir(Host("real").c_str(), 0777), 0);
  ASSERT_EQ(symlink(Host("real").c_str(), Host("link").c_str()), 0);
  ASSERT_EQ(symlink(Host("file.dat").c_str(), Host("filelink").c_str()), 0);
  // A link to a folder is a folder on the way.
  EXPECT_TRUE(platform::File::Create("C:\\DIR\\LINK\\IN.DAT").is_open());
  EXPECT_TRUE(TempDrives::Exists(Host("real/IN.DAT")));
  EXPECT_TRUE(platform::FileExists("C:\\Dir\\Link\\in.dat"));
  // A file, or a link to one, on the way is a path not found.
  for (const char* path : {"C:\\DIR\\FILE.DAT\\X", "C:\\DIR\\file.dat\\X", "C:\\DIR\\FILELINK\\X",
                           "C:\\DIR\\NONE\\X"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(platform::File::Create(path).is_open());
    EXPECT_EQ(platform::TakeIoResult(), platform::kPathNotFound);
  }
}

// A drive whose folder is gone, or is a file, is not ready, whatever the
// path asks on it; once its folder is there, the same paths are found.
TEST(PosixDriveRoots, DriveWithoutItsFolderIsNotReady) {
  TempDrives drives("CA");
  const std::string floppy = drives.Host('A');
  ASSERT_EQ(rmdir(floppy.c_str()), 0);
  for (bool as_file : {false, true}) {
    SCOPED_TRACE(as_file ? "a file in the folder's place" : "no folder");
    if (as_file) TempDrives::WriteFile(floppy, "");
    for (const char* path : {"A:\\", "A:\\DISK.ID", "a:\\SUB\\DISK.ID", "A:DISK.ID"}) {
      SCOPED_TRACE(path);
      EXPECT_FALSE(platform::File::Create(path).is_open());
      EXPECT_EQ(platform::TakeIoResult(), platform::kNotReady);
      EXPECT_FALSE(platform::SetCurrentDir(path));
      EXPECT_EQ(platform::TakeIoResult(), platform::kNotReady);
    }
  }
  ASSERT_EQ(unlink(floppy.c_str()), 0);
  ASSERT_EQ(mkdir(floppy.c_str(), 0777), 0);
  TempDrives::WriteFile(floppy + "/disk.id", "1");
  EXPECT_TRUE(platform::FileExists("A:\\DISK.ID"));
  EXPECT_TRUE(platform::SetCurrentDir("A:\\"));
}

}  // namespace
