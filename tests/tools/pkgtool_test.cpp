// pkgtool, run as a program: build then extract round-trips a folder, the
// fit rules spread files over the parts, bad input is refused with nothing
// half-written, and verify finds what the setup would trip over.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "common/temp_drives.h"
#include "common/tool_run.h"
#include "platform/posix/dos_paths.h"
#include "setup/file_copier.h"
#include "setup/package_reader.h"
#include "setup/setup_state.h"

namespace fs = std::filesystem;
using testing_support::BuiltToolPath;
using testing_support::RunTool;
using testing_support::TempDrives;
using testing_support::ToolRun;

namespace {

// Fixture for tests that run the built pkgtool as a separate process inside a scratch folder, so
// every path handed to the tool is relative to drives_.root().
class PkgtoolTest : public ::testing::Test {
 protected:
  // A FAIL() here ends SetUp, and gtest then skips the test body, so no test runs pkgtool with an
  // empty path.
  void SetUp() override {
    tool_ = BuiltToolPath("pkgtool");
    if (tool_.empty()) FAIL() << "pkgtool is not built beside this test program";
  }
  // Turns a path relative to the scratch folder into the absolute path that the tool's own
  // messages print, so tests can compare error text exactly.
  std::string Path(const std::string& relative) const { return drives_.root() + "/" + relative; }
  // Writes a file with an even-second modification time (DOS keeps seconds / 2).
  void Write(const std::string& relative, const std::string& bytes, time_t mtime = 1700000000) {
    // Writes the bytes first and stamps the time after, because writing the file would otherwise
    // replace the chosen modification time with the current one.
    TempDrives::WriteFile(Path(relative), bytes);
    // Sets both access and modification time. The default 1700000000 is even, so the DOS round
    // trip keeps it unchanged and extract can be checked to the second.
    struct utimbuf times = {mtime, mtime};
    utime(Path(relative).c_str(), &times);
  }
  // Each call starts a fresh pkgtool process with the scratch folder as its working folder, and
  // returns its status and captured output and error streams.
  ToolRun Pkgtool(const std::string& arguments) { return RunTool(tool_, arguments, drives_.root()); }
  // pkg/: INSTALL.EXE on part 1, A.DAT (3,000 bytes of 'a') alone on part 2.
  void BuildWithADataFileOnPartTwo() {
    Write("lead/LEAD.EXE", "lead");
    Write("in/INSTALL.EXE", "install");
    Write("in/A.DAT", std::string(3000, 'a'));
    // ASSERT inside a void helper only leaves the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test when the build fails.
    ASSERT_EQ(Pkgtool("build --version 7.4 --lead lead/LEAD.EXE --out pkg --part A.DAT=2 in/INSTALL.EXE in/A.DAT")
                  .status,
              0);
  }
  // Flips a bit of one byte of a file, in place.
  void ChangeByte(const std::string& relative, size_t at) {
    // Opens the file for both reading and writing without truncating it, so only the one byte
    // changes.
    std::fstream file(Path(relative), std::ios::in | std::ios::out | std::ios::binary);
    char c = 0;
    file.seekg(std::streamoff(at));
    file.get(c);
    file.seekp(std::streamoff(at));
    // XOR with 0x04 is its own inverse, so calling ChangeByte twice on the same offset restores
    // the original byte. The byte test relies on this to undo each change.
    file.put(char(c ^ 0x04));
  }
  // Returns the file names in a folder, sorted so tests can compare them with a fixed list. A
  // folder that does not exist gives an empty list, which is how tests show that a failed run
  // created nothing.
  std::vector<std::string> FilesIn(const std::string& relative) {
    std::vector<std::string> names;
    if (fs::exists(Path(relative)))
      for (const auto& e : fs::directory_iterator(Path(relative))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The part (1-3) each file is listed in (not the parts' checksum entries).
  std::map<std::string, int> PartsOf(const std::string& listing) {
    std::map<std::string, int> parts;
    int part = 0;
    size_t start = 0;
    while (start < listing.size()) {
      // When no newline is left, end is npos, so substr takes the rest of the output as the last
      // line and start jumps to the end to stop the loop.
      size_t end = listing.find('\n', start);
      std::string line = listing.substr(start, end - start);
      start = end == std::string::npos ? listing.size() : end + 1;
      // The line[0] check keeps an indented entry line that happens to contain a part's file name
      // from being read as a part heading.
      if (line.find("DISK1.EXE") != std::string::npos && line[0] != ' ') part = 1;
      else if (line.find("DISK2.BIN") != std::string::npos && line[0] != ' ') part = 2;
      else if (line.find("DISK3.BIN") != std::string::npos && line[0] != ' ') part = 3;
      else if (line.starts_with("  ") && !line.ends_with("(checksums)")) parts[line.substr(2, line.find(' ', 2) - 2)] = part;
    }
    return parts;
  }

  // Each test gets its own scratch folder through this member, shared by the fixture's helpers and
  // by the tool's working folder.
  TempDrives drives_{""};
  std::string tool_;
};

// Sizes are chosen around edges: 0 and 1 byte, 511 and 512, 4096 and 8192, and files large enough
// to be spread over more than one part. readme.txt checks that a lowercase name survives the round
// trip.
TEST_F(PkgtoolTest, BuildThenExtractReproducesTheFolder) {
  std::map<std::string, size_t> sizes = {{"INSTALL.EXE", 30001}, {"EMPTY.DAT", 0},    {"ONE.DAT", 1},
                                         {"C511.DAT", 511},      {"C512.DAT", 512},   {"CHUNK.DAT", 4096},
                                         {"TWO.DAT", 8192},      {"TEN.DAT", 10000},  {"BIG.DAT", 900000},
                                         {"BIGGER.DAT", 1200000}, {"readme.txt", 77}};
  std::string files;
  time_t mtime = 1600000000;
  for (const auto& [name, size] : sizes) {
    std::string bytes(size, '\0');
    // The i / 509 term shifts the pattern every 509 bytes, so a chunk copied to the wrong place
    // would not repeat the same bytes by chance. The name length makes each file's bytes differ.
    for (size_t i = 0; i < size; ++i) bytes[i] = char((i * 7 + name.size() * 13 + i / 509) & 0xFF);
    // Each step adds 86402 seconds, which is even, starting from an even time, so every file gets
    // a distinct even modification time on a different day.
    Write("in/" + name, bytes, mtime += 86402);
    files += " in/" + name;
  }
  Write("lead/SETUPX.EXE", std::string(70000, 'L'), 1500000000);
  ToolRun build = Pkgtool("build --version 7.42 --lead lead/SETUPX.EXE --out pkg" + files);
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(Pkgtool("verify pkg").status, 0);
  ToolRun extract = Pkgtool("extract pkg target");
  ASSERT_EQ(extract.status, 0) << extract.err;
  // Extract announces each file it copies with a "Copying NAME" line.
  EXPECT_NE(extract.out.find("Copying BIG.DAT\n"), std::string::npos);

  // The leading program comes back out of the package as a file of its own, so it is added to the
  // expected set: 11 input files plus SETUPX.EXE gives 12.
  sizes["SETUPX.EXE"] = 70000;
  EXPECT_EQ(FilesIn("target").size(), sizes.size());
  for (const auto& [name, size] : sizes) {
    SCOPED_TRACE(name);
    std::string source = name == "SETUPX.EXE" ? "lead/" + name : "in/" + name;
    EXPECT_EQ(TempDrives::ReadFile(Path("target/" + name)), TempDrives::ReadFile(Path(source)));
    struct stat a, b;
    ASSERT_EQ(stat(Path(source).c_str(), &a), 0);
    ASSERT_EQ(stat(Path("target/" + name).c_str(), &b), 0);
    // Times are compared to the second because the written times are even, so the two-second
    // resolution of DOS loses nothing.
    EXPECT_EQ(a.st_mtime, b.st_mtime);
  }
}

TEST_F(PkgtoolTest, FilesGoToTheFirstPartThatTakesThem) {
  // Diskette 1: identification file (1 cluster), the room of the checksum
  // entry (11), leading program (1), INSTALL.EXE (1), then FILL (2832
  // clusters) leaves exactly one cluster.
  Write("lead/LEAD.EXE", std::string(512, 'L'));
  Write("in/INSTALL.EXE", std::string(100, 'I'));
  Write("in/FILL.DAT", std::string(2832 * 512, 'F'));
  // 513 bytes take two 512-byte clusters, one more than diskette 1 has left after FILL.DAT, so
  // TWO.DAT goes to part 2.
  Write("in/TWO.DAT", std::string(513, '2'));  // two clusters: not on diskette 1
  // Although listed after TWO.DAT, ONE.DAT still lands on part 1: each file goes to the first part
  // with room for it, not to the part where the previous file went.
  Write("in/ONE.DAT", std::string(512, '1'));  // the last cluster of diskette 1
  Write("in/PICK.DAT", "p");
  // --part names pick.dat in lowercase while the file is PICK.DAT, and PICK.DAT is still placed on
  // part 3. INSTALL.EXE, given last, still ends up on part 1.
  ToolRun build = Pkgtool(
      "build --version 1 --lead lead/LEAD.EXE --out pkg --part pick.dat=3 in/FILL.DAT in/TWO.DAT in/ONE.DAT "
      "in/PICK.DAT in/INSTALL.EXE");
  ASSERT_EQ(build.status, 0) << build.err;
  ToolRun list = Pkgtool("list pkg");
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(PartsOf(list.out), (std::map<std::string, int>{{"LEAD.EXE", 1},
                                                           {"INSTALL.EXE", 1},
                                                           {"FILL.DAT", 1},
                                                           {"ONE.DAT", 1},
                                                           {"TWO.DAT", 2},
                                                           {"PICK.DAT", 3}}));
  EXPECT_EQ(Pkgtool("verify pkg").status, 0);
}

// With --no-diskettes, HUGE.DAT (1,500,000 bytes, more than any diskette takes) stays on part 1
// instead of being refused. An explicit --part is still followed.
TEST_F(PkgtoolTest, WithoutDiskettesEverythingGoesToPartOne) {
  Write("lead/INSTALL.EXE", "lead");
  Write("in/HUGE.DAT", std::string(1500000, 'h'));
  Write("in/LAST.DAT", "z");
  ToolRun build = Pkgtool(
      "build --version 1 --lead lead/INSTALL.EXE --out pkg --no-diskettes --part LAST.DAT=3 in/HUGE.DAT in/LAST.DAT");
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(PartsOf(Pkgtool("list pkg").out),
            (std::map<std::string, int>{{"INSTALL.EXE", 1}, {"HUGE.DAT", 1}, {"LAST.DAT", 3}}));
  // Such a package cannot go on diskettes, and verify says so, unless it
  // is told, as build was, that the package goes on no diskette.
  ToolRun verify = Pkgtool("verify pkg");
  EXPECT_EQ(verify.status, 1);
  EXPECT_NE(verify.err.find("DISK1.EXE: does not fit a diskette"), std::string::npos) << verify.err;
  verify = Pkgtool("verify --no-diskettes pkg");
  EXPECT_EQ(verify.status, 0) << verify.err;
  EXPECT_EQ(verify.err, "");
  // The option spares the diskette check only.
  std::string disk3 = TempDrives::ReadFile(Path("pkg/DISK3.BIN"));
  // Cutting the last byte of DISK3.BIN removes LAST.DAT's single data byte, which verify reports
  // as "0 of 1 bytes present" even with --no-diskettes.
  TempDrives::WriteFile(Path("pkg/DISK3.BIN"), disk3.substr(0, disk3.size() - 1));
  verify = Pkgtool("verify --no-diskettes pkg");
  EXPECT_EQ(verify.status, 1);
  EXPECT_NE(verify.err.find("LAST.DAT: 0 of 1 bytes present"), std::string::npos) << verify.err;
}

// The 223 one-byte files fill no clusters to speak of, so only the root entry count decides the
// split. Three entries are taken before the data files, leaving room for F0 to F218 (219 files).
// F219 is the first to spill onto part 2.
TEST_F(PkgtoolTest, RootEntriesLimitADiskette) {
  // 222 of the 224 root entries (two stay free for the copy in progress,
  // whose temporary long name takes two): the identification file, the
  // checksum entry's room, the leading program INSTALL.EXE and 219 more.
  Write("lead/INSTALL.EXE", "lead");
  std::string files;
  for (int i = 0; i < 223; ++i) {
    std::string name = "F" + std::to_string(i) + ".DAT";
    Write("in/" + name, "x");
    files += " in/" + name;
  }
  ToolRun build = Pkgtool("build --version 1 --lead lead/INSTALL.EXE --out pkg" + files);
  ASSERT_EQ(build.status, 0) << build.err;
  std::map<std::string, int> parts = PartsOf(Pkgtool("list pkg").out);
  EXPECT_EQ(parts["F218.DAT"], 1);
  EXPECT_EQ(parts["F219.DAT"], 2);
}

// Status 2 is for bad command lines and status 1 for input that cannot be packaged. In every case
// the message starts with "pkgtool: " and no pkg folder is made.
TEST_F(PkgtoolTest, RefusesBadInputAndWritesNothing) {
  Write("lead/LEAD.EXE", "lead");
  Write("in/INSTALL.EXE", "install");
  Write("in/A.DAT", "a");
  Write("in/LONGNAME9.DAT", "x");
  Write("in/LONG.DATA", "x");
  Write("in/CON.TXT", "x");
  Write("in/DISK1", "x");
  Write("in/~tmsums.crc", "x");
  // 1,460,000 bytes is too large for any diskette, so without --no-diskettes the build refuses the
  // file instead of placing it.
  Write("in/HUGE.DAT", std::string(1460000, 'h'));
  Write("other/A.DAT", "a");
  // 170000000 seconds since 1970 falls in 1975, before the 1980 start of DOS dates, so the file's
  // date cannot be stored.
  Write("in/OLD.DAT", "1975", 170000000);
  // A leading program that already contains the marker bytes is refused.
  Write("lead/MARKED.EXE", std::string(60000, 'x') + "etamyllaT");
  Write("lead/BIGLEAD.EXE", std::string(503484, 'x'));
  // A valid set of leading options, so each case below differs from a good build only in the thing
  // it tests.
  const std::string ok = "--version 7.42 --lead lead/LEAD.EXE --out pkg ";
  struct Case {
    const char* what;
    std::string arguments;
    int status;
  } cases[] = {
      {"no arguments", "build", 2},
      {"version longer than 8", "build --version 123456789 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE", 2},
      {"no version", "build --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE", 2},
      {"no leading program", "build --version 1 --out pkg in/INSTALL.EXE", 2},
      {"unknown option", "build --fast " + ok + "in/INSTALL.EXE", 2},
      {"bad --part", "build --part A.DAT=4 " + ok + "in/INSTALL.EXE in/A.DAT", 2},
      {"name longer than 8.3", "build " + ok + "in/INSTALL.EXE in/LONGNAME9.DAT", 1},
      {"extension longer than 3", "build " + ok + "in/INSTALL.EXE in/LONG.DATA", 1},
      {"device name", "build " + ok + "in/INSTALL.EXE in/CON.TXT", 1},
      {"identification file name", "build " + ok + "in/INSTALL.EXE in/DISK1", 1},
      {"the checksum entry's name", "build " + ok + "in/INSTALL.EXE in/~tmsums.crc", 1},
      {"missing file", "build " + ok + "in/INSTALL.EXE in/NONE.DAT", 1},
      {"name twice", "build " + ok + "in/INSTALL.EXE in/A.DAT other/A.DAT", 1},
      {"no INSTALL.EXE", "build " + ok + "in/A.DAT", 1},
      {"INSTALL.EXE outside part 1", "build --part INSTALL.EXE=2 " + ok + "in/INSTALL.EXE", 1},
      {"--part for a file not given", "build --part B.DAT=2 " + ok + "in/INSTALL.EXE", 1},
      {"a file no diskette takes", "build " + ok + "in/INSTALL.EXE in/HUGE.DAT", 1},
      {"a date before 1980", "build " + ok + "in/INSTALL.EXE in/OLD.DAT", 1},
      {"leading program holds the marker",
       "build --version 1 --lead lead/MARKED.EXE --out pkg in/INSTALL.EXE", 1},
      {"leading program beyond the scan",
       "build --version 1 --lead lead/BIGLEAD.EXE --out pkg in/INSTALL.EXE", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun run = Pkgtool(c.arguments);
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.starts_with("pkgtool: ")) << run.err;
    // FilesIn on the missing pkg folder gives an empty list, so this also checks that the folder
    // was not left half-made.
    EXPECT_TRUE(FilesIn("pkg").empty());
  }
}

TEST_F(PkgtoolTest, BuildIntoAFolderWhoseParentIsMissingSaysSo) {
  Write("lead/INSTALL.EXE", "lead");
  ToolRun run = Pkgtool("build --version 1 --lead lead/INSTALL.EXE --out nowhere/pkg");
  EXPECT_EQ(run.status, 1);
  // Only the last folder of --out is created. A missing parent is reported by name, and nothing of
  // the path is made.
  EXPECT_EQ(run.err, "pkgtool: cannot make the folder " + Path("nowhere/pkg") + ": the folder " + Path("nowhere") +
                         " is missing\n");
  EXPECT_FALSE(fs::exists(Path("nowhere")));
  // A file in the way of the folder.
  Write("afile", "x");
  run = Pkgtool("build --version 1 --lead lead/INSTALL.EXE --out afile");
  EXPECT_EQ(run.status, 1);
  // An existing file at the --out path is refused rather than replaced.
  EXPECT_EQ(run.err, "pkgtool: " + Path("afile") + " is not a folder\n");
}

// A build that fails on CON.TXT leaves the earlier package byte for byte, so the new parts must
// not replace the old ones until the whole build has succeeded.
TEST_F(PkgtoolTest, FailedBuildLeavesTheEarlierPackage) {
  Write("lead/LEAD.EXE", "lead");
  Write("in/INSTALL.EXE", "install");
  Write("in/CON.TXT", "x");
  ASSERT_EQ(Pkgtool("build --version 1 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE").status, 0);
  std::string disk1 = TempDrives::ReadFile(Path("pkg/DISK1.EXE"));
  EXPECT_EQ(Pkgtool("build --version 2 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE in/CON.TXT").status, 1);
  EXPECT_EQ(FilesIn("pkg"), (std::vector<std::string>{"DISK1.EXE", "DISK2.BIN", "DISK3.BIN"}));
  EXPECT_EQ(TempDrives::ReadFile(Path("pkg/DISK1.EXE")), disk1);
  // A good build replaces it.
  ASSERT_EQ(Pkgtool("build --version 2 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE").status, 0);
  // list prints the package's version quoted, which shows the second good build replaced the
  // first.
  EXPECT_NE(Pkgtool("list pkg").out.find("version \"2\""), std::string::npos);
}

TEST_F(PkgtoolTest, MarkerBehindALongLeadingProgram) {
  Write("lead/INSTALL.EXE", std::string(58001, 'L'));
  ASSERT_EQ(Pkgtool("build --version 1 --lead lead/INSTALL.EXE --out pkg").status, 0);
  std::string disk1 = TempDrives::ReadFile(Path("pkg/DISK1.EXE"));
  // With a 58001-byte leading program, the marker is expected right behind it at offset 58001.
  // Extract still gives back exactly the leading program's bytes.
  EXPECT_EQ(disk1.find("etamyllaT"), 58001u);
  ASSERT_EQ(Pkgtool("extract pkg target").status, 0);
  EXPECT_EQ(TempDrives::ReadFile(Path("target/INSTALL.EXE")), std::string(58001, 'L'));
}

// A header written by hand (the format table of the package).
std::string Header(const std::string& name, int32_t size, const std::string& version) {
  // 31 bytes: name length at 0, name from 1, little-endian 32-bit size at 13 to 16, a date at 19,
  // version length at 22 and version from 23. For example, size -1 fills bytes 13 to 16 with 0xFF.
  std::string h(31, '\0');
  h[0] = char(name.size());
  h.replace(1, name.size(), name);
  for (int i = 0; i < 4; ++i) h[size_t(13 + i)] = char((uint32_t(size) >> (8 * i)) & 0xFF);
  // Low byte of a DOS date: day 1 in bits 0 to 4 and month 1 in bits 5 to 8 make 0x21. The high
  // byte stays 0, which is year 1980.
  h[17 + 2] = 0x21;  // 1980-01-01
  h[22] = char(version.size());
  h.replace(23, version.size(), version);
  return h;
}

// Each case writes replacement parts over the good package and checks that verify fails with
// status 1 and a complaint containing the expected text. An empty expected text matches any stream
// and means status 0.
TEST_F(PkgtoolTest, VerifyFindsWhatTheSetupWouldTripOver) {
  ASSERT_NO_FATAL_FAILURE(BuildWithADataFileOnPartTwo());
  std::string disk2 = TempDrives::ReadFile(Path("pkg/DISK2.BIN"));
  std::string disk3 = TempDrives::ReadFile(Path("pkg/DISK3.BIN"));
  struct Case {
    const char* what;
    std::string disk2, disk3;
    std::string expected;  // in the complaint
  } cases[] = {
      {"sound", disk2, disk3, ""},
      {"data ends early", disk2.substr(0, disk2.size() - 1), disk3, "2999 of 3000 bytes present"},
      {"ends inside a header", disk2, disk3 + "abc", "ends inside a header"},
      {"version differs", disk2, Header("", 0, "7.42"), "differs from the package's"},
      {"empty part", disk2, "", "shorter than its part header"},
      {"unsafe name", disk2, disk3 + Header("..\\X", 1, "") + "x", "passes this name over"},
      {"device name", disk2, disk3 + Header("AUX.DAT", 1, "") + "x", "passes this name over"},
      {"negative size", disk2, disk3 + Header("B.DAT", -1, ""), "negative size"},
      {"name twice", disk2, disk3 + Header("A.DAT", 1, "") + "x", "holds this name twice"},
      {"a part too big for a diskette", disk2 + Header("HUGE.DAT", 1500000, "") + std::string(1500000, 'h'), disk3,
       "does not fit a diskette"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDrives::WriteFile(Path("pkg/DISK2.BIN"), c.disk2);
    TempDrives::WriteFile(Path("pkg/DISK3.BIN"), c.disk3);
    ToolRun run = Pkgtool("verify pkg");
    EXPECT_EQ(run.status, c.expected.empty() ? 0 : 1);
    EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
  }
  // With DISK3.BIN gone, extract must fail before it writes anything, so the package's parts are
  // checked before any file is put in place.
  fs::remove(Path("pkg/DISK3.BIN"));
  EXPECT_EQ(Pkgtool("verify pkg").status, 1);
  EXPECT_EQ(Pkgtool("extract pkg target").status, 1);
  EXPECT_TRUE(FilesIn("target").empty());
}

TEST_F(PkgtoolTest, ExtractReportsAFailedCopy) {
  Write("lead/LEAD.EXE", "lead");
  Write("in/INSTALL.EXE", "install");
  Write("in/A.DAT", "a");
  ASSERT_EQ(Pkgtool("build --version 1 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE in/A.DAT").status, 0);
  fs::create_directories(Path("target/INSTALL.EXE"));  // cannot be created as a file
  ToolRun run = Pkgtool("extract pkg target");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Copying " + Path("target/INSTALL.EXE") + " failed."), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Path("target/A.DAT")));
  // Only what was copied is announced.
  EXPECT_EQ(run.out, "Copying LEAD.EXE\n");
}

TEST_F(PkgtoolTest, ExtractIntoAFolderThatCannotBeMadeIsAFolderError) {
  Write("lead/LEAD.EXE", "lead");
  Write("in/INSTALL.EXE", "install");
  ASSERT_EQ(Pkgtool("build --version 1 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE").status, 0);
  ToolRun run = Pkgtool("extract pkg nowhere/target");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "pkgtool: cannot make the folder " + Path("nowhere/target") + ": the folder " +
                         Path("nowhere") + " is missing\n");
  EXPECT_EQ(run.out, "");
  Write("afile", "x");
  run = Pkgtool("extract pkg afile");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "pkgtool: " + Path("afile") + " is not a folder\n");
  EXPECT_EQ(run.out, "");
}

// DISK2.BIN or DISK3.BIN without its checksum entry (the entry behind the
// part header), as parts were built before they carried checksums.
std::string WithoutChecksums(const std::string& part) {
  uint32_t size = 0;
  for (int i = 3; i >= 0; --i) size = size << 8 | uint8_t(part[size_t(31 + 13 + i)]);
  return part.substr(0, 31) + part.substr(31 + 31 + size);
}

// A damaged package without checksums is unpacked as the setup unpacks it,
// every damage is named by its part and entry, and the status is 1.
TEST_F(PkgtoolTest, ExtractGoesOnOverDamageAndReportsIt) {
  using namespace std::string_literals;
  Write("lead/LEAD.EXE", "lead");
  Write("in/INSTALL.EXE", "install");
  Write("in/A.DAT", std::string(3000, 'a'));
  Write("in/Z.DAT", "zz");
  ASSERT_EQ(Pkgtool("build --version 7.4 --lead lead/LEAD.EXE --out pkg --part A.DAT=2 --part Z.DAT=3 "
                    "in/INSTALL.EXE in/A.DAT in/Z.DAT")
                .status,
            0);
  const std::string disk2 = WithoutChecksums(TempDrives::ReadFile(Path("pkg/DISK2.BIN")));
  const std::string disk3 = WithoutChecksums(TempDrives::ReadFile(Path("pkg/DISK3.BIN")));
  const std::string d2 = Path("pkg/DISK2.BIN") + ": ", d3 = Path("pkg/DISK3.BIN") + ": ";
  // Damage is appended behind the last entry, so the first bad header's offset is the length of
  // the part without checksums.
  const int64_t end3 = int64_t(disk3.size());
  const std::string at3 = "at offset " + std::to_string(end3) + ": ";
  struct Case {
    const char* what;
    std::string disk2, disk3;
    std::vector<std::string> complaints;  // every line of the error stream
    std::string copied;                   // the standard output
    std::map<std::string, std::string> files;  // besides LEAD.EXE and INSTALL.EXE
  } cases[] = {
      {"sound", disk2, disk3, {}, "Copying LEAD.EXE\nCopying INSTALL.EXE\nCopying A.DAT\nCopying Z.DAT\n",
       {{"A.DAT", std::string(3000, 'a')}, {"Z.DAT", "zz"}}},
      {"data ends early, the next part still unpacked", disk2.substr(0, disk2.size() - 1), disk3,
       {d2 + "at offset 31: A.DAT: the part ends inside its data: 2999 of 3000 bytes unpacked"},
       "Copying LEAD.EXE\nCopying INSTALL.EXE\nCopying A.DAT\nCopying Z.DAT\n",
       {{"A.DAT", std::string(2999, 'a')}, {"Z.DAT", "zz"}}},
      {"negative size", disk2, disk3 + Header("B.DAT", -1, "") + Header("C.DAT", 1, "") + "c",
       {d3 + at3 + "B.DAT: negative size -1: the rest of the part is not unpacked"},
       "Copying LEAD.EXE\nCopying INSTALL.EXE\nCopying A.DAT\nCopying Z.DAT\n",
       {{"A.DAT", std::string(3000, 'a')}, {"Z.DAT", "zz"}}},
      {"names passed over, escaped", disk2,
       disk3 + Header("LPT1\0AB"s, 1, "") + "x" + Header("A\x01\xB9.DAT", 1, "") + "y" + Header("D.DAT", 1, "") + "d",
       {d3 + at3 + "LPT1\\x00AB: a name the setup passes over: not unpacked",
        d3 + "at offset " + std::to_string(end3 + 32) + ": A\\x01\\xb9.DAT: a name the setup passes over: not unpacked"},
       "Copying LEAD.EXE\nCopying INSTALL.EXE\nCopying A.DAT\nCopying Z.DAT\nCopying D.DAT\n",
       {{"A.DAT", std::string(3000, 'a')}, {"Z.DAT", "zz"}, {"D.DAT", "d"}}},
      {"ends inside a header", disk2, disk3 + "abc",
       {d3 + at3 + "the part ends inside a header (3 of 31 bytes): the rest of the part is not unpacked"},
       "Copying LEAD.EXE\nCopying INSTALL.EXE\nCopying A.DAT\nCopying Z.DAT\n",
       {{"A.DAT", std::string(3000, 'a')}, {"Z.DAT", "zz"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The target is removed before each case, so files left by the previous case cannot satisfy
    // this case's expected set.
    fs::remove_all(Path("target"));
    TempDrives::WriteFile(Path("pkg/DISK2.BIN"), c.disk2);
    TempDrives::WriteFile(Path("pkg/DISK3.BIN"), c.disk3);
    ToolRun run = Pkgtool("extract pkg target");
    std::string expected_err;
    for (const auto& line : c.complaints) expected_err += "pkgtool: " + line + "\n";
    EXPECT_EQ(run.err, expected_err);
    // Status is 1 exactly when some damage was reported, even though extract went on and unpacked
    // the rest.
    EXPECT_EQ(run.status, c.complaints.empty() ? 0 : 1);
    EXPECT_EQ(run.out, c.copied);
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(Path("target")))
      files[e.path().filename().string()] = TempDrives::ReadFile(e.path().string());
    std::map<std::string, std::string> expected = c.files;
    expected["LEAD.EXE"] = "lead";
    expected["INSTALL.EXE"] = "install";
    EXPECT_EQ(files, expected);
  }
}

// Reads a little-endian 32-bit value at the given offset, building it from the highest byte down.
// Le32 of bytes 01 00 00 00 is 1.
uint32_t Le32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes[at + size_t(i)]);
  return v;
}

// The zlib CRC-32 of the bytes as eight uppercase hex digits, the form in which list shows each
// entry's checksum.
std::string CrcText(const std::string& bytes) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X",
                unsigned(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()))));
  return text;
}

TEST_F(PkgtoolTest, EveryPartIsLedByAChecksumEntryThatListAndVerifyRead) {
  Write("lead/LEAD.EXE", std::string(700, 'L'));
  Write("in/INSTALL.EXE", "install");
  // An empty file still gets a checksum record of its own.
  Write("in/EMPTY.DAT", "");
  Write("in/A.DAT", std::string(9000, 'a'));
  ASSERT_EQ(Pkgtool("build --version 7.4 --lead lead/LEAD.EXE --out pkg --part A.DAT=2 in/INSTALL.EXE in/EMPTY.DAT "
                    "in/A.DAT")
                .status,
            0);
  // The checksum entry is the first entry behind each part's headers.
  const std::string disk1 = TempDrives::ReadFile(Path("pkg/DISK1.EXE"));
  const std::string disk2 = TempDrives::ReadFile(Path("pkg/DISK2.BIN"));
  const std::string disk3 = TempDrives::ReadFile(Path("pkg/DISK3.BIN"));
  // DISK1.EXE holds three records (LEAD.EXE, INSTALL.EXE, EMPTY.DAT), DISK2.BIN one (A.DAT) and
  // DISK3.BIN none. In DISK1.EXE the entry starts at 58000 + 71: the part header at 58000 + 9,
  // then 31 bytes of it, then 31 of the leading program's header.
  for (auto [bytes, at, count] : {std::tuple(&disk1, size_t(58000 + 71), 3), std::tuple(&disk2, size_t(31), 1),
                                  std::tuple(&disk3, size_t(31), 0)}) {
    SCOPED_TRACE(count);
    // The first byte of the header is the name length, 11, followed by the name.
    EXPECT_EQ(bytes->substr(at, 12), std::string("\x0B~TMSUMS.CRC", 12));
    // The entry's data is 16 bytes plus 25 per record, so 91, 41 and 16 bytes for the three parts.
    EXPECT_EQ(Le32(*bytes, at + 13), uint32_t(16 + 25 * count));
    // The data begins with a fixed signature, followed by the record count as a 16-bit
    // little-endian value.
    EXPECT_EQ(bytes->substr(at + 31, 12), std::string("TMCRC32\x1A\x01\x00", 10) + char(count) + '\0');
  }
  ToolRun list = Pkgtool("list pkg");
  ASSERT_EQ(list.status, 0) << list.err;
  for (const auto& [name, data] : std::map<std::string, std::string>{{"LEAD.EXE", std::string(700, 'L')},
                                                                     {"INSTALL.EXE", "install"},
                                                                     {"EMPTY.DAT", ""},
                                                                     {"A.DAT", std::string(9000, 'a')}}) {
    SCOPED_TRACE(name);
    size_t line = list.out.find("  " + name + " ");
    ASSERT_NE(line, std::string::npos) << list.out;
    // Only the line of that entry is searched, so a CRC text that appears on another line cannot
    // satisfy the check.
    EXPECT_NE(list.out.substr(line, list.out.find('\n', line) - line).find("  " + CrcText(data) + "  "),
              std::string::npos)
        << list.out;
  }
  size_t checksum_lines = 0;
  for (size_t at = list.out.find("(checksums)"); at != std::string::npos; at = list.out.find("(checksums)", at + 1))
    ++checksum_lines;
  // One "(checksums)" line per part, three in all.
  EXPECT_EQ(checksum_lines, 3u);
  ToolRun verify = Pkgtool("verify pkg");
  EXPECT_EQ(verify.status, 0) << verify.err;
  EXPECT_EQ(verify.out, Path("pkg") + "/: sound package, every entry matching its checksum\n");
  // The same parts without their checksum entries: sound, and said so.
  TempDrives::WriteFile(Path("pkg/DISK2.BIN"), WithoutChecksums(disk2));
  TempDrives::WriteFile(Path("pkg/DISK3.BIN"), WithoutChecksums(disk3));
  verify = Pkgtool("verify pkg");
  EXPECT_EQ(verify.status, 0) << verify.err;
  EXPECT_EQ(verify.out, Path("pkg") + "/: sound package, without checksums in DISK2.BIN, DISK3.BIN\n");
  list = Pkgtool("list pkg");
  size_t a_line = list.out.find("  A.DAT ");
  ASSERT_NE(a_line, std::string::npos) << list.out;
  // Without a checksum entry, list prints dashes in place of A.DAT's checksum.
  EXPECT_NE(list.out.substr(a_line, list.out.find('\n', a_line) - a_line).find("  --------  "), std::string::npos)
      << list.out;
}

// The setup's own reader and copier (the install step's work) over the
// package in the folder `package` of the scratch folder, seen as C:\: the
// message the setup gives ("" none), the files unpacked going to C:\SETUPOUT
// (which must exist), emptied first.
std::string SetupUnpacks(const std::string& scratch, const std::string& package) {
  platform::posix::SetDrives({{'C', scratch}});
  for (const auto& e : fs::directory_iterator(scratch + "/SETUPOUT")) fs::remove_all(e.path());
  // Setup state lives in globals, so it is reset and FailedCopy cleared before each run. Otherwise
  // a message from an earlier run would be returned.
  setup::ResetSetupState();
  setup::FailedCopy = {};
  setup::SetupDir = "C:\\" + package + "\\";
  // A problem found while locating and checking the package stops here, before any part is
  // unpacked, and its message is the result.
  std::string problem = setup::PackageProblem(setup::LocatePackage());
  if (!problem.empty()) return problem;
  // Parts are unpacked in order 1 to 3. Whatever copy failed last is the one whose message is
  // returned.
  for (int n = 1; n <= 3; ++n) setup::ExtractPart(n, "C:\\SETUPOUT\\");
  return setup::FailedCopy.message;
}

// Every entry of a built package, the part headers and the checksum entries
// too, each byte changed in turn: the setup's reader refuses the entry
// ("File NAME is damaged.", or the part's message for a part header or a
// checksum entry) and puts no file of it in place; verify and extract, run
// as programs, fail and name the damage, and extract puts no file of it in
// place. The setup meets every byte of every header and checksum entry and
// the first, last and chunk-border bytes of data; the programs, which cost
// a process each, the name length, size and last header byte (the
// version's, which no reader uses) and the last data byte.
TEST_F(PkgtoolTest, OneChangedByteInAnyEntryIsCaughtBySetupVerifyAndExtract) {
  Write("lead/LEAD.EXE", std::string(700, 'L'));
  Write("in/INSTALL.EXE", "install");
  Write("in/README.TXT", "read me");
  Write("in/A.DAT", std::string(9000, 'a'));
  Write("in/B.DAT", "bee");
  ASSERT_EQ(Pkgtool("build --version 7.4 --lead lead/LEAD.EXE --out pkg --part A.DAT=2 --part B.DAT=3 "
                    "in/INSTALL.EXE in/README.TXT in/A.DAT in/B.DAT")
                .status,
            0);
  // The setup's target in memory where mounting is permitted: it unpacks
  // hundreds of times, and each file put in place costs a flush.
  fs::create_directories(Path("SETUPOUT"));
  // dir is declared before mounted, so it is already set when mounted's initializer calls mount.
  // If mounting is not permitted, mounted stays false and the folder is used on disk.
  struct Unmount {
    std::string dir;
    bool mounted = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") == 0;
    // MNT_DETACH unmounts lazily, so the unmount succeeds even if the folder is still in use.
    ~Unmount() {
      if (mounted) umount2(dir.c_str(), MNT_DETACH);
    }
  } in_memory{Path("SETUPOUT")};
  // A baseline with no damage: the setup unpacks all five files with no message.
  ASSERT_EQ(SetupUnpacks(drives_.root(), "pkg"), "");
  EXPECT_EQ(FilesIn("SETUPOUT"),
            (std::vector<std::string>{"A.DAT", "B.DAT", "INSTALL.EXE", "LEAD.EXE", "README.TXT"}));
  std::map<std::string, std::string> parts;
  for (const char* name : {"DISK1.EXE", "DISK2.BIN", "DISK3.BIN"}) parts[name] = TempDrives::ReadFile(Path("pkg/") + name);
  enum Kind { kPartHeader, kChecksums, kFile };
  struct Region {
    std::string part;
    Kind kind;
    std::string entry;  // kFile: the file that must not be put in place
    size_t header, data, size;
  };
  std::vector<Region> regions;
  for (const auto& [name, bytes] : parts) {
    // DISK1.EXE's part header starts at 58000 + 9. DISK2.BIN and DISK3.BIN begin with theirs.
    // Part-header regions have no data, so only their 31 header bytes are tried.
    size_t at = name == "DISK1.EXE" ? 58000 + 9 : 0;
    regions.push_back({name, kPartHeader, "", at, 0, 0});
    at += 31;
    if (name == "DISK1.EXE") {
      // The leading program's header follows the part header, but its 700 data bytes are at the
      // start of DISK1.EXE (data 0), not behind that header.
      regions.push_back({name, kFile, "LEAD.EXE", at, 0, 700});
      at += 31;
    }
    // Walks the entries that follow in the part: each is a 31-byte header whose size at +13 gives
    // the data length, and an entry named ~TMSUMS.CRC is the part's checksum entry.
    while (at < bytes.size()) {
      size_t size = Le32(bytes, at + 13);
      std::string entry = bytes.substr(at + 1, size_t(uint8_t(bytes[at])));
      bool checksums = entry == "~TMSUMS.CRC";
      regions.push_back({name, checksums ? kChecksums : kFile, checksums ? "" : entry, at, at + 31, size});
      at += 31 + size;
    }
  }
  // Five regions in DISK1.EXE (part header, LEAD.EXE, checksums, INSTALL.EXE, README.TXT) and
  // three in each of DISK2.BIN and DISK3.BIN (part header, checksums, one file).
  ASSERT_EQ(regions.size(), 11u);
  int programs_tried = 0;
  for (const Region& r : regions) {
    const std::string part = "C:\\pkg\\" + r.part;
    std::vector<std::string> messages;  // any of these, from the setup
    if (r.kind == kFile) messages = {"File " + r.entry + " is damaged."};
    // Damage to a checksum entry is reported against the whole part, by its C:\pkg path.
    if (r.kind == kChecksums) messages = {"File " + part + " is damaged."};
    // A changed version is found at start: the part, or DISK2.BIN behind a
    // DISK1.EXE of another version, is invalid.
    if (r.kind == kPartHeader)
      messages = {"File " + part + " is damaged.", "File " + part + " is invalid.", "File C:\\pkg\\DISK2.BIN is invalid."};
    // The programs are tried at a header's first byte (name length), byte 14 (in the size), byte
    // 30 (the last version byte) and the last data byte, if there is data.
    std::vector<size_t> by_programs = {r.header, r.header + 14, r.header + 30};
    if (r.size > 0) by_programs.push_back(r.data + r.size - 1);
    std::vector<size_t> offsets;
    for (size_t i = 0; i < 31; ++i) offsets.push_back(r.header + i);
    // Every byte of a checksum entry is tried. For file data only the first and last bytes and
    // those on each side of a 4096-byte border, so 9000 bytes of A.DAT cost a handful of runs.
    for (size_t i = 0; i < r.size; ++i)
      if (r.kind == kChecksums || i == 0 || i == r.size - 1 || i % 4096 == 0 || i % 4096 == 4095)
        offsets.push_back(r.data + i);
    for (size_t offset : offsets) {
      SCOPED_TRACE(r.part + " " + (r.kind == kFile ? r.entry : r.kind == kChecksums ? "checksums" : "header") +
                   ", byte " + std::to_string(offset));
      ChangeByte("pkg/" + r.part, offset);
      std::string message = SetupUnpacks(drives_.root(), "pkg");
      EXPECT_NE(std::find(messages.begin(), messages.end(), message), messages.end())
          << "the setup said \"" << message << "\"";
      std::vector<std::string> unpacked = FilesIn("SETUPOUT");
      if (r.kind == kFile) {
        // The damaged entry must not be put in place, though other entries of the package may be.
        EXPECT_EQ(std::count(unpacked.begin(), unpacked.end(), r.entry), 0);
      }
      EXPECT_EQ(std::count(unpacked.begin(), unpacked.end(), "~TMSUMS.CRC"), 0);
      // Neither the checksum entry nor the copy's temporary file may be left in the target after a
      // refused entry.
      EXPECT_EQ(std::count(unpacked.begin(), unpacked.end(), "~TMSETUP.COPY"), 0);
      if (std::find(by_programs.begin(), by_programs.end(), offset) != by_programs.end()) {
        ToolRun verify = Pkgtool("verify pkg");
        EXPECT_EQ(verify.status, 1);
        EXPECT_NE(verify.err, "");
        // The target is removed first, so the check that the damaged entry is absent is not
        // defeated by a file from an earlier extract.
        fs::remove_all(Path("target"));
        ToolRun extract = Pkgtool("extract pkg target");
        EXPECT_EQ(extract.status, 1);
        EXPECT_NE(extract.err, "");
        if (r.kind == kFile) {
          EXPECT_FALSE(fs::exists(Path("target/" + r.entry)));
        }
        EXPECT_FALSE(fs::exists(Path("target/~TMSUMS.CRC")));
        ++programs_tried;
      }
      ChangeByte("pkg/" + r.part, offset);  // back as it was
    }
  }
  // Three tried offsets for each of the three part headers and four for each of the eight entries
  // with data (LEAD.EXE, INSTALL.EXE, README.TXT, A.DAT, B.DAT and three checksum entries): 9 + 32
  // = 41.
  EXPECT_EQ(programs_tried, 3 * 3 + 8 * 4);  // three part headers, eight entries with data
}

TEST_F(PkgtoolTest, ChecksumMismatchIsToldWithItsPlace) {
  ASSERT_NO_FATAL_FAILURE(BuildWithADataFileOnPartTwo());
  std::string disk2 = TempDrives::ReadFile(Path("pkg/DISK2.BIN"));
  // Part header (31), checksum entry header (31) and a checksum entry with one record (16 + 25)
  // put A.DAT's header at offset 103.
  const size_t a_at = 31 + 31 + 16 + 25;  // behind the checksum entry of one record
  // Changes data byte 100 of A.DAT. The header stays intact, so only the checksum comparison can
  // find it.
  disk2[a_at + 31 + 100] = 'b';
  TempDrives::WriteFile(Path("pkg/DISK2.BIN"), disk2);
  const std::string where = Path("pkg/DISK2.BIN") + ": at offset " + std::to_string(a_at) + ": A.DAT: ";
  ToolRun verify = Pkgtool("verify pkg");
  EXPECT_EQ(verify.status, 1);
  EXPECT_EQ(verify.err, "pkgtool: " + where + "its data does not match its checksum\n");
  ToolRun extract = Pkgtool("extract pkg target");
  EXPECT_EQ(extract.status, 1);
  EXPECT_EQ(extract.err, "pkgtool: " + where + "its data does not match its checksum: not unpacked\n");
  // A.DAT is refused, so only the two files of part 1 are announced and written.
  EXPECT_EQ(extract.out, "Copying LEAD.EXE\nCopying INSTALL.EXE\n");
  EXPECT_EQ(FilesIn("target"), (std::vector<std::string>{"INSTALL.EXE", "LEAD.EXE"}));
  // A damaged checksum entry: nothing of its part.
  disk2 = TempDrives::ReadFile(Path("pkg/DISK2.BIN"));
  // Offset 31 + 31 is the start of the checksum entry's data, so +3 hits a byte of its signature.
  disk2[31 + 31 + 3] ^= 1;  // in the signature
  TempDrives::WriteFile(Path("pkg/DISK2.BIN"), disk2);
  // A fresh folder, target2, so files left in target by the earlier extract play no part.
  extract = Pkgtool("extract pkg target2");
  EXPECT_EQ(extract.err, "pkgtool: " + Path("pkg/DISK2.BIN") +
                             ": at offset 31: ~TMSUMS.CRC: the checksum entry is damaged: it lacks the signature: not "
                             "unpacked\n");
  verify = Pkgtool("verify pkg");
  EXPECT_NE(verify.err.find("at offset 31: the checksum entry is damaged: it lacks the signature"), std::string::npos)
      << verify.err;
}

TEST_F(PkgtoolTest, OutputThatCannotBeWrittenFails) {
  Write("lead/LEAD.EXE", "lead");
  Write("in/INSTALL.EXE", "install");
  ASSERT_EQ(Pkgtool("build --version 1 --lead lead/LEAD.EXE --out pkg in/INSTALL.EXE").status, 0);
  for (const char* arguments : {"list pkg", "verify pkg", "extract pkg target",
                                "build --version 1 --lead lead/LEAD.EXE --out pkg2 in/INSTALL.EXE", "--help",
                                "list --help"}) {
    SCOPED_TRACE(arguments);
    // Every write to /dev/full fails with no space left, so each command, help included, must
    // detect the failed write of its output and exit with status 1.
    ToolRun run = RunTool(tool_, arguments, drives_.root(), "/dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pkgtool: cannot write the output: No space left on device\n");
  }
}

TEST_F(PkgtoolTest, HelpAndUsage) {
  for (const char* command : {"build", "list", "verify", "extract"}) {
    SCOPED_TRACE(command);
    ToolRun run = Pkgtool(std::string(command) + " --help");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with(std::string("usage: pkgtool ") + command)) << run.out;
  }
  EXPECT_EQ(Pkgtool("--help").status, 0);
  // An empty command line or an unknown command is a usage error with status 2, and so is a
  // command missing its arguments.
  EXPECT_EQ(Pkgtool("").status, 2);
  EXPECT_EQ(Pkgtool("unpack x").status, 2);
  EXPECT_EQ(Pkgtool("list").status, 2);
  EXPECT_EQ(Pkgtool("extract onlyone").status, 2);
  // A package folder that does not exist is a failure of the run, status 1, not a usage error.
  EXPECT_EQ(Pkgtool("list nowhere").status, 1);
}

}  // namespace
