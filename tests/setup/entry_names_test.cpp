// Which entry names the setup unpacks: names that keep the file inside its
// folder and name a file that Windows would make, not a device.
#include "setup/entry_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

TEST(EntryNames, SafeAndUnsafeNames) {
  struct Case {
    std::string name;
    bool safe;
  } cases[] = {
      {"GOOD.DAT", true},
      {"INSTALL.EXE", true},
      {"COM0", true},
      {"LPT10", true},
      {"CONFIG.SYS", true},
      {"A!#$%&'().~", true},
      {"SUB\\FILE.DAT", true},
      {"CAF\xC9.TXT", true},  // an ANSI letter above 127
      {"", false},
      {"..\\EVIL", false},
      {"A/../../X", false},
      {"C:X", false},
      {"\\ROOT", false},
      {".", false},
      {"CON", false},
      {"nul.txt", false},
      {"AUX .X", false},
      {"SUB\\CON", false},
      // A NUL cuts the path short: these would open the devices themselves.
      {"LPT1\0AB"s, false},
      {"COM1\0.TXT"s, false},
      {"CON\0X"s, false},
      {"..\0"s, false},
      {"A\0B"s, false},
      // Bytes below 32 and the characters Windows refuses in names.
      {"A\x01.DAT", false},
      {"TAB\t.DAT", false},
      {"A\x1F", false},
      {"A<B", false},
      {"A>B", false},
      {"A\"B", false},
      {"A|B", false},
      {"A?B", false},
      {"*.DAT", false},
      // COM and LPT with the superscript digits 1, 2 and 3 of the ANSI code
      // page are devices too.
      {"COM\xB9", false},
      {"com\xB2.txt", false},
      {"LPT\xB3", false},
      {"LPT\xB9.DAT", false},
      {"SUB\\COM\xB2", false},
      {"COM\xB4", true},  // an acute accent, not a digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    EXPECT_EQ(setup::IsSafeEntryName(c.name), c.safe);
  }
}

TEST(EntryNames, DeviceNames) {
  struct Case {
    std::string component;
    bool device;
  } cases[] = {
      {"CON", true},      {"prn.txt", true},   {"Aux", true},      {"NUL  ", true},   {"COM1", true},
      {"COM9.X", true},   {"LPT1", true},      {"COM\xB9", true},  {"LPT\xB3", true}, {"COM\xB2.A", true},
      {"COM0", false},    {"COM10", false},    {"CONX", false},    {"LPT", false},    {"COM\xB4", false},
      {"XCON", false},    {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.component));
    EXPECT_EQ(setup::IsDeviceName(c.component), c.device);
  }
}

}  // namespace
