// Process services of the posix backend: INI settings and detached program
// starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/temp_drives.h"
#include "platform/process.h"

using testing_support::TempDrives;

TEST(PosixIni, SectionsAndKeysIgnoreCaseAndMissingPartsGiveTheDefault) {
  TempDrives drives("C");
  // The file mixes a comment line, a key repeated in two sections, spaces around one equals sign,
  // a quoted value and an empty value, all with CRLF line ends.
  TempDrives::WriteFile(drives.Host('C', "SUITE/PROG.INI"),
                        "; settings\r\n"
                        "[Other]\r\n"
                        "ViewFontSize=99\r\n"
                        "[Global]\r\n"
                        "ViewFontSize = 10\r\n"
                        "Title=\"Club night\"\r\n"
                        "Empty=\r\n");
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"C:\\SUITE\\PROG.INI", "Global", "ViewFontSize", "10"},
      {"c:\\suite\\prog.ini", "GLOBAL", "viewfontsize", "10"},
      {"C:\\SUITE\\PROG.INI", "Other", "ViewFontSize", "99"},
      {"C:\\SUITE\\PROG.INI", "Global", "Title", "Club night"},
      {"C:\\SUITE\\PROG.INI", "Global", "Empty", ""},
      {"C:\\SUITE\\PROG.INI", "Global", "Missing", "dflt"},
      {"C:\\SUITE\\PROG.INI", "Missing", "ViewFontSize", "dflt"},
      {"C:\\SUITE\\NONE.INI", "Global", "ViewFontSize", "dflt"},
      {"C:\\NOFOLDER\\PROG.INI", "Global", "ViewFontSize", "dflt"},
      {"Q:\\PROG.INI", "Global", "ViewFontSize", "dflt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " [" + c.section + "] " + c.key);
    // The cases show several rules. Spaces around the equals sign are dropped, and surrounding
    // quotes are removed. An empty value comes back empty rather than as the default. A key is
    // read only from its own section, so ViewFontSize in Other gives 99. A missing key, section,
    // file, folder or drive each give the default.
    EXPECT_EQ(platform::ReadIniString(c.file, c.section, c.key, "dflt"), c.expected);
  }
}

TEST(PosixStartProgram, RunsInTheWorkingFolderWithoutWaiting) {
  TempDrives drives("C");
  // The script waits for a go-ahead that the test gives only after
  // StartProgram has returned: a start that waited would see none and say so.
  std::string script = drives.Host('C', "INSTALL.SH");
  // GO and WHERE.TMP are relative paths, so they resolve in the working folder StartProgram gives
  // the script. The script waits at most 200 times 0.05 s. Writing WHERE.TMP and then moving it to
  // WHERE.TXT keeps the poller from reading a half-written file.
  TempDrives::WriteFile(script,
                        "#!/bin/sh\n"
                        "n=0\n"
                        "while [ ! -f GO ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                        "if [ -f GO ]; then pwd > WHERE.TMP; else echo waited > WHERE.TMP; fi\n"
                        "mv WHERE.TMP WHERE.TXT\n");
  // The script is made executable so that it can be run as a program.
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  // Writing a file inside WORK makes the working folder exist.
  TempDrives::WriteFile(drives.Host('C', "WORK/KEEP"), "");

  ASSERT_TRUE(platform::StartProgram("C:\\INSTALL.SH", "C:\\WORK"));
  TempDrives::WriteFile(drives.Host('C', "WORK/GO"), "");

  std::string where = drives.Host('C', "WORK/WHERE.TXT");
  // The poll waits up to 400 times 25 ms, about the same 10 s as the script's own wait for GO.
  for (int i = 0; i < 400 && !TempDrives::Exists(where); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(TempDrives::Exists(where));
  std::string text = TempDrives::ReadFile(where);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Both sides are canonicalised, so a link in the temporary folder's path cannot make one folder
  // look like two.
  EXPECT_EQ(std::filesystem::canonical(text), std::filesystem::canonical(drives.Host('C', "WORK")));
}

TEST(PosixStartProgram, AMissingProgramIsNotStarted) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "WORK/KEEP"), "");
  TempDrives::WriteFile(drives.Host('C', "PLAIN.TXT"), "not a program");
  EXPECT_FALSE(platform::StartProgram("C:\\NONE.EXE", "C:\\WORK"));
  // A file that exists but is not a program is refused, just as a missing one is.
  EXPECT_FALSE(platform::StartProgram("C:\\PLAIN.TXT", "C:\\WORK"));
  EXPECT_FALSE(platform::StartProgram("C:\\INSTALL.SH", "C:\\NOFOLDER"));
}
