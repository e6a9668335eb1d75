// Key helpers: numbers inside keys and prefix matching.
#include <gtest/gtest.h>

#include "db/engine/key_text.h"

namespace {

// Keys are big-endian. 524288 at width 3 is 08 00 00 (8 × 65536), and KeyToInt reads it back.
TEST(KeyTextTest, IntToKeyIsBigEndianAndKeyToIntReadsItBack) {
  struct Case {
    int32_t value;
    int width;
    std::string bytes;
  } cases[] = {{5, 3, std::string("\0\0\5", 3)},       {524288, 3, std::string("\x08\0\0", 3)},
               {255, 1, "\xFF"},                      {0x01020304, 4, "\x01\x02\x03\x04"},
               {0x7FFFFFFF, 4, "\x7F\xFF\xFF\xFF"},   {258, 2, "\x01\x02"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(db::IntToKey(c.value, c.width), c.bytes);
    EXPECT_EQ(db::KeyToInt(c.bytes), c.value);
  }
  // An empty key reads as 0. Four FF bytes stand for -1 in both directions.
  EXPECT_EQ(db::KeyToInt(""), 0);
  EXPECT_EQ(db::IntToKey(-1, 4), "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(db::KeyToInt("\xFF\xFF\xFF\xFF"), -1);
}

// Equal-width keys order as their non-negative numbers, which the key file tests rely on.
TEST(KeyTextTest, NumbersOfOneWidthSortAsTheirKeys) {
  const int values[] = {0, 1, 255, 256, 65535, 65536, 524288, 16777215};
  for (int a : values)
    for (int b : values) {
      SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
      const std::string ka = db::IntToKey(a, 3), kb = db::IntToKey(b, 3);
      // std::string compares its bytes as unsigned, as key files do.
      EXPECT_EQ(ka < kb, a < b);
    }
}

// The match holds when either key is a prefix of the other, the empty key included. Bytes after a
// zero still count.
TEST(KeyTextTest, PrefixMatch) {
  struct Case {
    std::string a, b;
    bool match;
  } cases[] = {{"", "", true},         {"", "SMITH", true},    {"SMITH", "", true},   {"SM", "SMITH", true},
               {"SMITH", "SM", true},  {"SMITH", "SMITH", true}, {"SMA", "SMITH", false}, {"X", "SMITH", false},
               {std::string("\0A", 2), std::string("\0B", 2), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + "|" + c.b);
    EXPECT_EQ(db::PrefixMatch(c.a, c.b), c.match);
  }
}

}  // namespace
