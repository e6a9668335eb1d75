// The error log: the exact lines of a report and of a logged line, appending
// and the log that cannot be written.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "common/temp_drives.h"
#include "errors/stamped_log.h"
#include "errors/error_handler.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"

namespace {

using testing_support::TempDrives;

class ErrorLog : public ::testing::Test {
 protected:
  std::string LogHost() const { return drives_.Host('C', "SYSTEM.ERR"); }
  std::string Log() const { return TempDrives::ReadFile(LogHost()); }
  std::string Unstamped() const { return testing_support::Unstamped(Log()); }

  TempDrives drives_{"C"};
};

TEST_F(ErrorLog, ReportOfNegativeCodeLogsItsMagnitudeTextAndFile) {
  std::string shown = errors::WriteErrorReport(-100, "C:\\TM\\PLAYERN.DAT");
  EXPECT_EQ(Unstamped(),
            "<stamp>: An error has occured: 100\r\nDisk read error or read beyond end of file\r\n"
            "File: C:\\TM\\PLAYERN.DAT\r\n");
  EXPECT_EQ(shown,
            "An error has occured: 100\rDisk read error or read beyond end of file\rFile: C:\\TM\\PLAYERN.DAT");
}

TEST_F(ErrorLog, ReportWithoutFileNameHasTwoLines) {
  std::string shown = errors::WriteErrorReport(1004, "");
  EXPECT_EQ(Unstamped(), "<stamp>: An error has occured: 1004\r\nBad index file - Repair data base (Reindex)\r\n");
  // The shown text ends with the second carriage return: two lines.
  EXPECT_EQ(shown, "An error has occured: 1004\rBad index file - Repair data base (Reindex)\r");
}

TEST_F(ErrorLog, UnknownAndDeviceCodes) {
  struct Case {
    int32_t code;
    const char* text;
  };
  const Case cases[] = {{152, "Drive not ready"}, {21, "Drive not ready"}, {14, "UnRecognised Error Number"},
                        {0, "UnRecognised Error Number"}, {-70000, "UnRecognised Error Number"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::string shown = errors::WriteErrorReport(c.code, "");
    EXPECT_EQ(shown, "An error has occured: " + std::to_string(std::abs(c.code)) + "\r" + c.text + "\r");
  }
}

TEST_F(ErrorLog, CreatedWhenMissingThenAppendedTo) {
  ASSERT_FALSE(TempDrives::Exists(LogHost()));
  errors::WriteErrorReport(2, "A.DAT");
  errors::LogLine("Data base version change.  ReIndex.", false);
  EXPECT_EQ(Unstamped(),
            "<stamp>: An error has occured: 2\r\nFile not found\r\nFile: A.DAT\r\n"
            "<stamp>Data base version change.  ReIndex.\r\n");
}

TEST_F(ErrorLog, EarlierEntriesAreKept) {
  TempDrives::WriteFile(LogHost(), "earlier entry\r\n");
  errors::LogLine("next", false);
  EXPECT_EQ(Unstamped(), "earlier entry\r\n<stamp>next\r\n");
}

TEST_F(ErrorLog, LoggedInTheCurrentFolder) {
  ASSERT_TRUE(platform::CreateDir("C:\\WORK"));
  ASSERT_TRUE(platform::SetCurrentDir("C:\\WORK"));
  errors::LogLine("here", false);
  EXPECT_TRUE(TempDrives::Exists(drives_.Host('C', "WORK/SYSTEM.ERR")));
  EXPECT_FALSE(TempDrives::Exists(LogHost()));
}

TEST_F(ErrorLog, LogThatCannotBeOpenedIsNeitherReplacedNorReported) {
  TempDrives::WriteFile(LogHost(), "kept\r\n");
  ASSERT_TRUE(platform::SetAttributes("C:\\SYSTEM.ERR", platform::kReadOnly));
  std::string shown = errors::WriteErrorReport(5, "X");
  errors::LogLine("line", false);
  EXPECT_EQ(Log(), "kept\r\n");
  EXPECT_EQ(shown, "An error has occured: 5\rFile access denied\rFile: X");
  EXPECT_EQ(platform::TakeIoResult(), 0);
}

TEST_F(ErrorLog, PendingResultIsClearAfterwards) {
  platform::SetIoResult(platform::kNotReady);
  errors::LogLine("x", false);
  EXPECT_EQ(platform::PeekIoResult(), 0);
}

TEST_F(ErrorLog, CheckIoResultWithNothingPendingReturns) {
  errors::CheckIoResult("C:\\A.DAT");
  EXPECT_FALSE(TempDrives::Exists(LogHost()));
}

// A write on a full disk reaches the report as 101, "Disk write error - no
// more space": a write that fails for want of space (the device /dev/full
// answers every write so) and a write cut short (here by a file size limit
// of 100 bytes, which lets the first 100 of 300 bytes through).
TEST_F(ErrorLog, FullDiskIsReportedAsDiskWriteError) {
  struct Case {
    const char* what;
    std::string path;
    rlim_t size_limit;
  };
  const Case cases[] = {
      {"no space left", "/dev/full", RLIM_INFINITY},
      {"short write", drives_.Host('C', "CLUB3.DAT"), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::File file = platform::File::Create(c.path);
    ASSERT_TRUE(file.is_open());
    const std::string bytes(300, 'x');
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited{c.size_limit, before.rlim_max};
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    int32_t written = file.Write(bytes.data(), int32_t(bytes.size()));
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_LT(written, int32_t(bytes.size()));
    std::string shown = errors::WriteErrorReport(platform::TakeIoResult(), c.path);
    EXPECT_EQ(shown, "An error has occured: 101\rDisk write error - no more space\rFile: " + c.path);
  }
}

}  // namespace
