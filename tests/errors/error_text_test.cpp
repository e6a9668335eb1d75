// The error texts and the log's time stamp.
#include <gtest/gtest.h>

#include "errors/error_handler.h"

namespace {

TEST(ErrorText, TableByRange) {
  struct Case {
    int16_t code;
    const char* text;
  };
  const char* kUnknown = "UnRecognised Error Number";
  const Case cases[] = {
      {0, kUnknown},
      {1, "Invalid DOS function code"},
      {13, "Invalid data"},
      {14, kUnknown},
      {15, "Invalid drive number"},
      {21, "Drive not ready"},
      {152, "Drive not ready"},
      {32, "Sharing violation"},
      {33, kUnknown},
      {99, kUnknown},
      {100, "Disk read error or read beyond end of file"},
      {106, "Invalid numeric format"},
      {107, kUnknown},
      {149, kUnknown},
      {150, "Disk is write-protected"},
      {162, "General failure - BAD diskette"},
      {163, kUnknown},
      {199, kUnknown},
      {200, "Division by zero"},
      {209, "Overlay file read error"},
      {210, kUnknown},
      {999, kUnknown},
      {1000, "Record size is greater than MaxDataRecSize"},
      {1004, "Bad index file - Repair data base (Reindex)"},
      {1005, "Not enough memory for page stack"},
      {1006, kUnknown},
      {-100, kUnknown},
      {-1, kUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(errors::ErrorText(c.code), c.text);
  }
}

TEST(ErrorText, DeviceErrorsPairedWithTheSystemNumbers) {
  for (int16_t code = 19; code <= 31; ++code) {
    SCOPED_TRACE(code);
    EXPECT_NE(errors::ErrorText(code), "UnRecognised Error Number");
    EXPECT_EQ(errors::ErrorText(code), errors::ErrorText(int16_t(code + 131)));
  }
}

TEST(TimeStamp, MonthDayYearHourMinuteZeroFilledWithTrailingBlank) {
  struct Case {
    int year, month, day, hour, minute;
    const char* stamp;
  };
  const Case cases[] = {
      {2004, 6, 15, 14, 5, "06/15/2004 14:05 "},
      {2005, 1, 2, 3, 4, "01/02/2005 03:04 "},
      {1999, 12, 31, 23, 59, "12/31/1999 23:59 "},
      {2000, 2, 29, 0, 0, "02/29/2000 00:00 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    EXPECT_EQ(errors::FormatTimeStamp(local), c.stamp);
  }
}

}  // namespace
