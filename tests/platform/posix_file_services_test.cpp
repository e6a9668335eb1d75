// File services of the posix backend beyond plain reading and writing: file
// dates in local time, creating without overwriting, replacing, file
// identity and drive sizes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "common/temp_drives.h"
#include "platform/dos_time.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"

using testing_support::TempDrives;

namespace {

// The host's own idea of a local time, independent of dos_time.cpp.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  // Zero-initialising the struct leaves the weekday and year-day fields at zero; mktime ignores
  // them on input and fills them in.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A tm_isdst of -1 lets mktime decide from the date itself whether daylight saving applies. The
  // July case is then taken as summer time and the December case as winter time, in whatever zone
  // the test has set.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

std::time_t HostModified(const std::string& host) {
  struct stat st {};
  // EXPECT rather than ASSERT, because a gtest assertion cannot return from a function that yields
  // a value. On a failed stat the zeroed st_mtime is returned, and the caller's comparison fails
  // as well.
  EXPECT_EQ(stat(host.c_str(), &st), 0);
  return st.st_mtime;
}

}  // namespace

TEST(PosixFileDates, DosDateTimeRoundTripsThroughTheFileInLocalTime) {
  // Summer and winter dates, so that a daylight-saving slip would show.
  struct Case {
    platform::DosDateTimeParts parts;
    int expected_second;  // DOS dates hold even seconds
  } cases[] = {
      {{2003, 7, 14, 13, 45, 58}, 58},
      {{1999, 12, 31, 23, 59, 59}, 58},
      {{1980, 1, 2, 0, 0, 0}, 0},
      {{2026, 3, 1, 8, 5, 2}, 2},
  };
  // Whether TZ was set at all is kept apart from its value, so the end of the test can either
  // restore the old value or unset TZ as it was.
  const char* zone = std::getenv("TZ");
  const bool had_zone = zone != nullptr;
  const std::string saved_zone = had_zone ? zone : "";
  setenv("TZ", "Europe/Berlin", 1);
  // tzset makes the C library reread TZ, so mktime here and every local-time conversion in this
  // process follow the fixed zone from now on.
  tzset();
  TempDrives drives("C");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts.year);
    // Packing drops an odd second. The 59 of the 1999 case comes back as 58, both in the host's
    // modification time and from GetDosDateTime; 58, 0 and 2 stay as they are.
    uint32_t value = platform::PackDosDateTime(c.parts);
    {
      // The inner scope closes the file before its date is read back through stat and a fresh
      // Open. Each round writes the same name again.
      platform::File f = platform::File::Create("C:\\DATED.DAT");
      ASSERT_TRUE(f.is_open());
      ASSERT_TRUE(f.SetDosDateTime(value));
    }
    const auto& p = c.parts;
    EXPECT_EQ(HostModified(drives.Host('C', "DATED.DAT")),
              LocalTime(p.year, p.month, p.day, p.hour, p.minute, c.expected_second));
    platform::File f = platform::File::Open("C:\\DATED.DAT", platform::Access::kRead);
    EXPECT_EQ(uint32_t(f.GetDosDateTime()), platform::PackDosDateTime({p.year, p.month, p.day, p.hour, p.minute,
                                                                      c.expected_second}));
    // No step of the round may leave a failure pending.
    EXPECT_EQ(platform::PeekIoResult(), platform::kOk);
  }
  // Restoring TZ and calling tzset again lets later tests in the same process convert times in the
  // zone they started with.
  if (had_zone) setenv("TZ", saved_zone.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(PosixFileServices, CreateNewLeavesAnExistingFileAlone) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "KEEP.DAT"), "earlier installation");
  // The existing file is on the host in upper case and is asked for in lower case. The refusal
  // therefore also shows that CreateNew finds the file whatever the spelling, and its content
  // stays untouched.
  EXPECT_FALSE(platform::File::CreateNew("C:\\keep.dat").is_open());
  EXPECT_EQ(platform::TakeIoResult(), platform::kFileExists);
  EXPECT_EQ(TempDrives::ReadFile(drives.Host('C', "KEEP.DAT")), "earlier installation");

  platform::File fresh = platform::File::CreateNew("C:\\NEW.DAT");
  ASSERT_TRUE(fresh.is_open());
  EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
  // A newly created file starts empty.
  EXPECT_EQ(fresh.Size(), 0);
}

TEST(PosixFileServices, ReplaceFileTakesThePlaceOfAnExistingFile) {
  TempDrives drives("C");
  TempDrives::WriteFile(drives.Host('C', "DB/PLAYERN.TMP"), "rebuilt");
  TempDrives::WriteFile(drives.Host('C', "DB/PLAYERN.DAT"), "damaged and longer");
  // The target is longer than the source. Afterwards it holds only the source's bytes, so the
  // whole file is replaced rather than overwritten in place, and the source name is gone.
  ASSERT_TRUE(platform::ReplaceFile("C:\\DB\\PLAYERN.TMP", "C:\\DB\\PLAYERN.DAT"));
  EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
  EXPECT_EQ(TempDrives::ReadFile(drives.Host('C', "DB/PLAYERN.DAT")), "rebuilt");
  EXPECT_FALSE(TempDrives::Exists(drives.Host('C', "DB/PLAYERN.TMP")));

  // A missing source leaves the target as it was.
  EXPECT_FALSE(platform::ReplaceFile("C:\\DB\\PLAYERN.TMP", "C:\\DB\\PLAYERN.DAT"));
  // The missing source is reported as kFileNotFound.
  EXPECT_EQ(platform::TakeIoResult(), platform::kFileNotFound);
  EXPECT_EQ(TempDrives::ReadFile(drives.Host('C', "DB/PLAYERN.DAT")), "rebuilt");
}

TEST(PosixFileServices, SameFileComparesIdentityNotSpelling) {
  TempDrives drives("CD");
  TempDrives::WriteFile(drives.Host('C', "SETUP/DISK1.EXE"), "one");
  TempDrives::WriteFile(drives.Host('C', "SETUP/DISK2.BIN"), "one");
  TempDrives::WriteFile(drives.Host('D', "DISK1.EXE"), "one");
  struct Case {
    const char* first;
    const char* second;
    bool same;
  } cases[] = {
      {"C:\\SETUP\\DISK1.EXE", "C:\\SETUP\\DISK1.EXE", true},
      {"C:\\SETUP\\DISK1.EXE", "c:\\setup\\disk1.exe", true},
      {"C:\\SETUP\\DISK1.EXE", "C:\\SETUP\\..\\SETUP\\DISK1.EXE", true},
      {"C:\\SETUP\\DISK1.EXE", "C:\\SETUP\\DISK2.BIN", false},  // equal bytes, other file
      {"C:\\SETUP\\DISK1.EXE", "D:\\DISK1.EXE", false},         // same name, other drive
      {"C:\\SETUP\\DISK1.EXE", "C:\\SETUP\\DISK3.BIN", false},  // missing
      {"C:\\SETUP\\DISK3.BIN", "C:\\SETUP\\DISK3.BIN", false},  // missing twice
  };
  // SameFile goes by what the names lead to. Case and a .. step make no difference, but equal
  // content, or an equal name on another drive, do not make two files one. A missing file is never
  // the same, not even as itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    EXPECT_EQ(platform::SameFile(c.first, c.second), c.same);
  }
}

TEST(PosixFileServices, DiskSizeOfADrive) {
  TempDrives drives("CD");
  // With D current, the driveless paths "\\" and "" below are resolved on D, yet they are compared
  // with the figures statvfs gives for C's host folder.
  platform::SetCurrentDir("D:\\");
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(drives.Host('C').c_str(), &vfs), 0);
  // C:\ANY\FOLDER does not exist, yet the size of its drive is still given.
  for (const char* path : {"C:\\", "c:\\ANY\\FOLDER", "\\", ""}) {
    SCOPED_TRACE(path);
    int64_t total = -1, free = -1;
    ASSERT_TRUE(platform::GetDiskSize(path, total, free));
    EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
    // The total is the block count times the fragment size, f_frsize being the unit that f_blocks
    // counts in.
    EXPECT_EQ(total, int64_t(vfs.f_blocks) * int64_t(vfs.f_frsize));
    // Free space changes with other activity on the host, so it is only bounded, not matched
    // exactly.
    EXPECT_GT(free, 0);
    EXPECT_LE(free, total);
  }
  int64_t total = -1, free = -1;
  // A is not among this test's drives, so the call fails with kNotReady.
  EXPECT_FALSE(platform::GetDiskSize("A:\\", total, free));
  EXPECT_EQ(platform::TakeIoResult(), platform::kNotReady);
}

TEST(PosixFileServices, TransfersAtAnOffsetLeaveThePositionAlone) {
  TempDrives drives("C");
  platform::File f = platform::File::Create("C:\\POS.DAT");
  ASSERT_TRUE(f.is_open());
  ASSERT_EQ(f.Write("0123456789", 10), 10);
  ASSERT_TRUE(f.Seek(2));
  char buffer[4] = {};
  // Of the 10 bytes written, only offsets 8 and 9 lie at or past 8, so 2 of the 4 bytes asked for
  // come back.
  EXPECT_EQ(f.ReadAt(8, buffer, 4), 2);
  // Writing at 20 grows the file to 22 bytes, leaving a gap from 10 to 19.
  EXPECT_EQ(f.WriteAt(20, "xy", 2), 2);
  EXPECT_EQ(f.ReadAt(100, buffer, 4), 0);  // past the end: nothing, no failure
  EXPECT_EQ(platform::PeekIoResult(), platform::kOk);
  // Truncating to 15 cuts the xy off again while keeping part of the gap.
  ASSERT_TRUE(f.Truncate(15));
  // The plain Read starts at 2, where Seek left the position, which shows that none of the ReadAt,
  // WriteAt or Truncate calls moved it.
  EXPECT_EQ(f.Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer, 3), "234");
  EXPECT_EQ(f.Size(), 15);
}
