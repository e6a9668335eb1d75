// Path routines: the forms of folder paths and the folder test.
#include "support/paths.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"

using testing_support::TempDrives;

namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

void ExpectAll(const std::vector<TextCase>& cases, std::string (*routine)(const std::string&)) {
  for (const auto& c : cases) {
    SCOPED_TRACE("input \"" + c.input + "\"");
    EXPECT_EQ(routine(c.input), c.expected);
  }
}

}  // namespace

TEST(Paths, NormalizeDir) {
  ExpectAll({{"A", "A:\\"},
             {"a", "a:\\"},
             {"C", "C:\\"},
             {"C:", "C:\\"},
             {"B:", "B:\\"},
             {"C:\\", "C:\\"},
             {"C:\\TALLYMAT", "C:\\TALLYMAT\\"},
             {"C:\\TALLYMAT\\", "C:\\TALLYMAT\\"},
             {"", ""},
             {"\\", "\\"},
             {"ab", "ab"}},
            support::NormalizeDir);
}

TEST(Paths, ParentDir) {
  ExpectAll({{"C:\\A\\B.EXE", "C:\\A"},
             {"C:\\A", "C:\\"},
             {"C:\\", "C:\\"},
             {"C:\\TALLYMAT\\", "C:\\TALLYMAT"},
             {"C:X", "C:"},
             {"C:", "C:"},
             {"B.EXE", ""},
             {"\\A", "\\"},
             {"\\", "\\"},
             {"A/B", ""},
             {"", ""}},
            support::ParentDir);
}

TEST(Paths, AddBackslash) {
  ExpectAll({{"C:", "C:\\"},
             {"ab", "ab"},
             {"a", "a"},
             {"\\", "\\"},
             {"abc", "abc\\"},
             {"C:\\A\\", "C:\\A\\"},
             {"C:\\", "C:\\"},
             {"a/b", "a/b\\"},
             {"", ""}},
            support::AddBackslash);
}

TEST(Paths, NameWithoutExt) {
  ExpectAll({{"C:\\X\\SETUP.EXE", "SETUP"},
             {"A.B.C", "A.B"},
             {".EXE", ""},
             {"NOEXT", "NOEXT"},
             {"C:NAME.TXT", "NAME"},
             {"C:\\DIR.X\\NAME", "NAME"},
             {"A/B.C", "A/B"},
             {"", ""}},
            support::NameWithoutExt);
  // The name is cut to 260 characters before the extension is looked for.
  std::string long_name(300, 'N');
  EXPECT_EQ(support::NameWithoutExt("C:\\" + long_name + ".TXT"), std::string(260, 'N'));
}

TEST(Paths, IntToDecimal) {
  EXPECT_EQ(support::IntToDecimal(0), "0");
  EXPECT_EQ(support::IntToDecimal(42), "42");
  EXPECT_EQ(support::IntToDecimal(-7), "-7");
  EXPECT_EQ(support::IntToDecimal(INT32_MIN), "-2147483648");
  EXPECT_EQ(support::IntToDecimal(INT32_MAX), "2147483647");
}

class DirExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TempDrives::WriteFile(drives_.Host('C', "TALLYMAT/SCORE.OVR"), "x");
    TempDrives::WriteFile(drives_.Host('D', "DATA/SUB/Y"), "y");
    ASSERT_TRUE(platform::SetCurrentDir("D:\\DATA\\SUB"));
    ASSERT_TRUE(platform::SetCurrentDir("C:\\TALLYMAT"));
  }
  // Current folders of C: (current drive) and D: are as SetUp left them.
  void ExpectFoldersUnchanged() {
    EXPECT_EQ(platform::GetCurrentDir(), "C:\\TALLYMAT");
    ASSERT_TRUE(platform::SetCurrentDir("D:"));
    EXPECT_EQ(platform::GetCurrentDir(), "D:\\DATA\\SUB");
    ASSERT_TRUE(platform::SetCurrentDir("C:"));
  }
  TempDrives drives_{"CD"};
};

TEST_F(DirExistsTest, AnswersAndLeavesEveryCurrentFolder) {
  struct Case {
    std::string path;
    bool expected;
  } cases[] = {
      {"", false},
      {"C:\\TALLYMAT", true},
      {"c:\\tallymat", true},
      {"C:\\TALLYMAT\\", false},  // a final backslash is refused, the folder exists
      {"C:\\", true},
      {"C:", true},
      {"D:\\", true},
      {"D:", true},
      {"D:\\DATA", true},
      {"D:\\DATA\\SUB\\Y", false},  // a file
      {"D:\\NONE", false},
      {"A:\\", false},  // drive not ready
      {"A:", false},
      {"..", true},     // relative to C:\TALLYMAT
      {"\\TALLYMAT", true},
      {"NONE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("path \"" + c.path + "\"");
    EXPECT_EQ(support::DirExists(c.path), c.expected);
    ExpectFoldersUnchanged();
  }
}

TEST_F(DirExistsTest, LeavesThePendingIoResult) {
  platform::TakeIoResult();
  EXPECT_FALSE(support::DirExists("A:\\"));
  EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
}
