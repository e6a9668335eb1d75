// Field conversions: numbers, blanks, date keys, wrapping, player numbers,
// version.
#include "support/conversions.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t cr; (cr = text.find('\r', start)) != std::string::npos; start = cr + 1)
    lines.push_back(text.substr(start, cr - start));
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

TEST(Conversions, BlanksAreCharacter32Only) {
  EXPECT_EQ(support::RemoveBlanks(" a b  c "), "abc");
  EXPECT_EQ(support::RemoveBlanks("a\tb"), "a\tb");
  EXPECT_TRUE(support::IsBlank(""));
  EXPECT_TRUE(support::IsBlank("   "));
  EXPECT_FALSE(support::IsBlank(" \t "));
  EXPECT_FALSE(support::IsBlank(std::string(" \0 ", 3)));
}

TEST(Conversions, TextToInt) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {" 1 2 ", 12}, {"12a", 0},         {"", 0},           {"   ", 0},          {"-42", -42},
      {"+7", 7},     {"- 5", -5},        {"2147483647", 2147483647},           {"2147483648", 0},
      {"-2147483648", -2147483648LL},    {"1.5", 0},        {"0x10", 0},       {"--1", 0},
      {"+", 0},      {"-", 0},           {"1\t", 0},        {"007", 7},        {"+-5", 0},
      {"-+5", 0},    {"+ -5", 0},        {"++5", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(support::TextToInt(c.text), c.value);
  }
}

TEST(Conversions, TextToReal) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"0.65", 0.65}, {" 0 . 4 ", 0.4}, {"-12.5", -12.5}, {"1.5E3", 1500.0}, {"2e-2", 0.02},
      {".5", 0.5},    {"5.", 5.0},      {"+3", 3.0},      {"", 0.0},         {"abc", 0.0},
      {"1e", 0.0},    {"inf", 0.0},     {"nan", 0.0},     {"0x1p3", 0.0},    {"1.2.3", 0.0},
      {".", 0.0},     {"1e999", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_DOUBLE_EQ(support::TextToReal(c.text), c.value);
  }
}

TEST(Conversions, RealToTextRightAlignsAndNeverCuts) {
  struct Case {
    int width, decimals;
    double value;
    const char* text;
  } cases[] = {
      {8, 2, 3.14159, "    3.14"}, {5, 0, 42.0, "   42"},   {6, 2, 0.0, "  0.00"},   {3, 2, 123.456, "123.46"},
      {0, 1, -2.25, "-2.2"},       {7, 3, -1.5, " -1.500"}, {1, 0, 7.6, "8"},        {4, 0, 0.0, "   0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(support::RealToText(c.width, c.decimals, c.value), c.text);
  }
}

TEST(Conversions, DateToKey) {
  struct Case {
    const char* date;
    const char* key;
  } cases[] = {
      {"07142003", "20030714"},  // MMDDYYYY
      {"122026", "20261201"},    // MMYYYY: the first of the month
      {"141999", "19991401"},    // six characters are always month and year
      {"1142003", "2003 114"},   // seven: padded on the left
      {"", "        "},
      {"0714200399", "20030714"},  // longer texts keep their first eight places
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(support::DateToKey(c.date), c.key);
  }
}

TEST(Conversions, TodayTextIsTodaysLocalDateAsMonthDayYear) {
  std::time_t before = std::time(nullptr);
  std::string today = support::TodayText();
  std::time_t after = std::time(nullptr);
  ASSERT_EQ(today.size(), 8u);
  auto text_of = [](std::time_t t) {
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%m%d%Y", std::localtime(&t));
    return std::string(buffer);
  };
  // Midnight may pass between the two readings.
  EXPECT_TRUE(today == text_of(before) || today == text_of(after)) << today;
}

TEST(Conversions, WrapTextBreaksTheVersionMessageIntoThreeLines) {
  const std::string message =
      "The data base does not conform to the current version of Tallymate.  Select Data Base Maintenance "
      "Option 6 (Repair damaged data base) to bring it up to date.";
  std::vector<std::string> lines = Lines(support::WrapText(message, 70));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "The data base does not conform to the current version of Tallymate. ");
  EXPECT_EQ(lines[0].size(), 68u);
  EXPECT_EQ(lines[1].size(), 67u);
  EXPECT_EQ(lines[2], "bring it up to date.");
  EXPECT_EQ(lines[2].size(), 20u);
}

TEST(Conversions, WrapTextCases) {
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
  } cases[] = {
      {"short text", 70, "short text"},
      {"exactly ten", 11, "exactly ten"},
      {"first\rsecond line", 70, "first\rsecond line"},  // an existing return breaks first
      {"one two three four", 9, "one two\rthree\rfour"},
      {"a\rb", 10, "a\rb"},          // a one-character line ending in a return
      {"\r\ra", 10, "a"},            // returns and blanks open no line
      {"abcdefghij", 4, "abcd\refgh\rij"},  // a word longer than the line is cut, nothing lost
      {"ab cdefgh", 4, "ab\rcdef\rgh"},
      {"a bcdefg", 4, "a bc\rdefg"},  // a blank at the second place is no break
      {"", 5, ""},
      {"x\r", 5, "x\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(support::WrapText(c.text, c.width), c.wrapped);
  }
}

TEST(Conversions, WrapTextNeverMakesALineLongerThanTheWidthNorLosesAWord) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += std::string(size_t(i % 13 + 1), char('a' + i % 26)) + (i % 7 ? " " : "\r");
  for (int width : {1, 2, 3, 5, 13, 14, 40}) {
    SCOPED_TRACE(width);
    std::string wrapped = support::WrapText(text, width);
    for (const std::string& line : Lines(wrapped)) EXPECT_LE(line.size(), size_t(width));
    std::string letters_in, letters_out;
    for (char c : text)
      if (c != ' ' && c != '\r') letters_in += c;
    for (char c : wrapped)
      if (c != ' ' && c != '\r') letters_out += c;
    EXPECT_EQ(letters_out, letters_in);
  }
}

TEST(Conversions, PlayerNumberCheck) {
  struct Case {
    const char* number;
    bool valid;
    const char* after;  // the caller's text afterwards
  } cases[] = {
      {"J123459", true, "J123459"},
      {"R000003", true, "R000003"},
      {"I000000", true, "I000000"},
      {"j123459", true, "j123459"},   // small letters count as capitals
      {"1123459", true, "1123459"},   // the digit the letter stands for
      {"O000002", true, "O000002"},   // O is 6: 42 mod 11 = 9, check 11 - 9
      {"J123456", false, "J123456"},  // wrong check digit
      {"K00000", false, "K00000"},    // 6 characters
      {"J1234590", false, "J1234590"},
      {"A123456", false, "A123456"},  // A moves below "0"
      {"S000000", false, "S000000"},  // S moves above "9"
      {"J12345X", false, "J12345X"},
      {"J1 3459", false, "J1 3459"},
      {"0000002", true, "O000002"},   // a leading 0 is the letter O, written back
      {"0000004", false, "O000004"},  // written back even when the check fails
      {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::string number = c.number;
    EXPECT_EQ(support::IsValidPlayerNumber(number), c.valid);
    EXPECT_EQ(number, c.after);
  }
}

TEST(Conversions, ACheckOfTenNeverPasses) {
  // 8 * 7 = 56, and 56 mod 11 = 1: the check would be 10.
  for (char check = '0'; check <= '9'; ++check) {
    std::string number = std::string("800000") + check;
    SCOPED_TRACE(number);
    EXPECT_FALSE(support::IsValidPlayerNumber(number));
  }
}

TEST(Conversions, PlayerNumberKey) {
  struct Case {
    const char* number;
    const char* key;
  } cases[] = {
      {"J123459", "1123459"},
      {"o123456", "6123456"},    // a small o is the letter O
      {"0123456", "6123456"},    // so is a leading digit 0
      {"1234567", "1234567"},    // digit-led: unchanged
      {"r0000039", "9000003"},   // letter-led: cut to 7 characters
      {"12345678", "12345678"},  // digit-led: not cut
      {" ab", " AB"},            // led by a character up to "9": the whole text in capitals
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(support::PlayerNumberKey(c.number), c.key);
  }
}

TEST(Conversions, Version) {
  EXPECT_EQ(support::VersionText(), "W7.42");
  EXPECT_EQ(support::ProgramVersion(), 742);
}
