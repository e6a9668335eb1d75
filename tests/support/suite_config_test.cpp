// The suite configuration record read from CS.CFG, and the settings file.
// The tests build CS.CFG images from the offsets of the file format alone.
#include "support/suite_config.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "platform/posix/test_support.h"
#include "support/settings_file.h"

using testing_support::TempDrives;

namespace {

// A CS.CFG image under construction.
struct Image {
  std::string bytes;
  explicit Image(size_t size, char fill = '\0') : bytes(size, fill) {}
  Image& Text(size_t offset, const std::string& text) {
    bytes[offset] = char(text.size());
    bytes.replace(offset + 1, text.size(), text);
    return *this;
  }
  Image& Raw(size_t offset, const std::string& raw) {
    bytes.replace(offset, raw.size(), raw);
    return *this;
  }
  Image& Byte(size_t offset, int value) {
    bytes[offset] = char(value);
    return *this;
  }
};

// A 522-byte file of a current version (format mark 1), in club mode.
Image CurrentFile() {
  Image image(522);
  image.Text(0, "C:\\CLUB\\DATA\\").Text(41, "C:\\CLUB\\GAMES\\").Text(118, "C:\\CLUB\\PLAYERS\\");
  image.Text(352, "D:\\TOURN\\").Raw(182, "Laser 5             ").Byte(83, 33).Byte(481, 1);
  image.Raw(482, "ABCDEFGHIJKL");
  return image;
}

class SuiteConfigTest : public ::testing::Test {
 protected:
  TempDrives drives_{"C"};
  const support::SuiteConfigRecord& config_ = support::SuiteConfig;

  void Load(const Image& image) {
    TempDrives::WriteFile(drives_.Host('C', "CS.CFG"), image.bytes);
    support::LoadSuiteConfig();
  }
  int At(size_t offset) const { return support::SuiteConfig.bytes[offset]; }
};

}  // namespace

TEST_F(SuiteConfigTest, NoFileGivesEveryDefault) {
  support::SuiteConfigReadError = 30;  // an earlier load's
  support::LoadSuiteConfig();
  EXPECT_EQ(support::SuiteConfigReadError, 0) << "a missing file is no error";
  EXPECT_EQ(config_.DatabaseDir(), "\\TALLYMAT\\DBASE\\");
  EXPECT_EQ(config_.WorkDir(), "\\TALLYMAT\\DBASE\\");
  EXPECT_EQ(config_.GameFileDir(), "\\TALLYMAT\\GAMEFILE\\");
  EXPECT_EQ(config_.PlayerDir(), "\\TALLYMAT\\PLAYER\\");
  EXPECT_EQ(config_.TournamentDir(), "\\TALLYMAT\\TOURNDB\\");
  EXPECT_EQ(config_.PrinterName(), "Generic Narrow      ");
  EXPECT_FALSE(config_.IbmPrinter());
  EXPECT_EQ(config_.NewTag(), "WWWWWWWWWWWW");
  EXPECT_EQ(config_.OldTag(), std::string(5, '\0'));
  EXPECT_EQ(config_.FormatMark(), 1);
  EXPECT_FALSE(config_.UseTournamentDb());
  EXPECT_EQ(config_.DbSizeClass(), 0);
  EXPECT_EQ(At(83), 20);
  EXPECT_EQ(At(165), 2);
  EXPECT_EQ(At(166), 1);
  EXPECT_EQ(At(322) | At(323) << 8, 80);
  // A missing CS.CFG leaves no failure behind for a later check.
  EXPECT_EQ(platform::PeekIoResult(), platform::kOk);
}

TEST_F(SuiteConfigTest, FourHundredByteFileKeepsItsFieldsAndGainsTheTournamentFolder) {
  for (int tournament : {0, 1}) {
    SCOPED_TRACE(tournament);
    Image image(400);
    image.Text(0, "C:\\CLUB\\").Text(118, "\\P\\").Byte(83, 7).Byte(165, 9).Byte(171, 1);
    image.Byte(181, tournament).Raw(182, "Epson               ").Byte(100, 0x55).Byte(345, 0x77);
    Load(image);
    EXPECT_EQ(config_.DatabaseDir(), "C:\\CLUB\\");
    EXPECT_EQ(config_.PlayerDir(), "\\P\\");
    EXPECT_EQ(config_.GameFileDir(), "");
    EXPECT_EQ(config_.TournamentDir(), "\\TALLYMAT\\TOURNDB\\");
    EXPECT_EQ(config_.WorkDir(), tournament ? "\\TALLYMAT\\TOURNDB\\" : "C:\\CLUB\\");
    EXPECT_EQ(config_.PrinterName(), "Epson               ");
    EXPECT_EQ(config_.DbSizeClass(), 1);
    EXPECT_EQ(At(83), 7);
    EXPECT_EQ(At(165), 9);
    EXPECT_EQ(At(100), 0x55);  // carried along unread
    EXPECT_EQ(At(345), 0);     // cleared at every load
  }
}

TEST_F(SuiteConfigTest, ShortFileTakesTheDefaultsOverWhatItHolds) {
  Image image(350);
  image.Text(0, "C:\\CLUB\\").Byte(83, 7).Raw(182, "IBM Proprinter      ");
  Load(image);
  EXPECT_EQ(config_.DatabaseDir(), "\\TALLYMAT\\DBASE\\");
  EXPECT_EQ(At(83), 20);
  EXPECT_EQ(config_.PrinterName(), "Generic Narrow      ");
  EXPECT_FALSE(config_.IbmPrinter());
}

TEST_F(SuiteConfigTest, FullFileInTournamentModeWorksOnItsTournamentFolder) {
  Image image = CurrentFile();
  image.Byte(181, 1).Text(393, "X:\\STALE\\").Byte(500, 9).Byte(343, 9);
  Load(image);
  EXPECT_EQ(config_.WorkDir(), "D:\\TOURN\\");
  EXPECT_EQ(config_.TournamentDir(), "D:\\TOURN\\");
  EXPECT_EQ(config_.DatabaseDir(), "C:\\CLUB\\DATA\\");
  EXPECT_EQ(config_.PlayerDir(), "C:\\CLUB\\PLAYERS\\");
  EXPECT_EQ(config_.NewTag(), "ABCDEFGHIJKL");  // already moved: left alone
  EXPECT_EQ(At(83), 33);
  EXPECT_EQ(At(500), 0);
  EXPECT_EQ(At(343), 0);
}

TEST_F(SuiteConfigTest, LongerFilesAreReadToTheirFirst522Bytes) {
  Image image = CurrentFile();
  image.bytes += std::string(100, '\x7f');
  support::SuiteConfigReadError = 30;  // an earlier load's
  Load(image);
  EXPECT_EQ(support::SuiteConfigReadError, 0);
  EXPECT_EQ(config_.WorkDir(), "C:\\CLUB\\DATA\\");
  EXPECT_EQ(config_.NewTag(), "ABCDEFGHIJKL");
}

TEST_F(SuiteConfigTest, LegacyTagMovesIntoTheNewTag) {
  Image image = CurrentFile();
  image.Byte(481, 0).Raw(175, "TAG01");
  Load(image);
  EXPECT_EQ(config_.NewTag(), "TAG01WWWWWWW");
  EXPECT_EQ(config_.OldTag(), std::string(5, '\0'));
  EXPECT_EQ(config_.FormatMark(), 1);

  // Without a legacy tag the new tag is rebuilt as twelve W.
  Load(CurrentFile().Byte(481, 0));
  EXPECT_EQ(config_.NewTag(), "WWWWWWWWWWWW");
  EXPECT_EQ(config_.FormatMark(), 1);
}

TEST_F(SuiteConfigTest, IbmPrinterRule) {
  struct Case {
    int byte_a, byte_b;
    const char* name;
    bool ibm;
  } cases[] = {
      {0, 0, "IBM Proprinter      ", true},
      {0, 0, "ibm proprinter      ", false},  // capitals only
      {0, 0, "Laser 5          IBM", true},   // in the last places
      {0, 0, "Laser 5             ", false},
      {1, 0, "Laser 5             ", true},   // byte A set, byte B clear
      {1, 3, "Laser 5             ", false},
      {1, 3, "My IBM              ", true},
      {0, 3, "Laser 5             ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.byte_a) + "/" + std::to_string(c.byte_b));
    Load(CurrentFile().Byte(326, c.byte_a).Byte(342, c.byte_b).Raw(182, c.name).Byte(180, c.ibm ? 0 : 1));
    EXPECT_EQ(config_.IbmPrinter(), c.ibm);
  }
}

TEST_F(SuiteConfigTest, OutOfRangeValuesAreHeldToTheirFields) {
  // Length bytes above 40 count as 40; the text never runs into the next field.
  Image image = CurrentFile();
  image.Raw(0, std::string(1, char(200)) + std::string(40, 'D')).Raw(41, std::string(1, char(255)) + "G");
  image.Raw(118, std::string(1, char(41)) + std::string(40, 'P')).Byte(171, 7);
  Load(image);
  EXPECT_EQ(config_.DatabaseDir(), std::string(40, 'D'));
  EXPECT_EQ(config_.WorkDir(), std::string(40, 'D'));
  EXPECT_EQ(At(393), 40);
  EXPECT_EQ(config_.GameFileDir().size(), 40u);
  EXPECT_EQ(config_.PlayerDir(), std::string(40, 'P'));
  EXPECT_EQ(config_.DbSizeClass(), 0);

  for (int size_class : {0, 1, 2, 3, 255}) {
    SCOPED_TRACE(size_class);
    Load(CurrentFile().Byte(171, size_class));
    EXPECT_EQ(config_.DbSizeClass(), size_class <= 2 ? size_class : 0);
  }
}

TEST_F(SuiteConfigTest, EmptyPlayerFolderGetsTheDefault) {
  Load(CurrentFile().Text(118, ""));
  EXPECT_EQ(config_.PlayerDir(), "\\TALLYMAT\\PLAYER\\");
}

TEST_F(SuiteConfigTest, ReadsTheFileOfTheCurrentFolder) {
  TempDrives::WriteFile(drives_.Host('C', "CS.CFG"), CurrentFile().Text(0, "ROOT").bytes);
  TempDrives::WriteFile(drives_.Host('C', "CLUB/CS.CFG"), CurrentFile().Text(0, "CLUB").bytes);
  ASSERT_TRUE(platform::SetCurrentDir("C:\\CLUB"));
  support::LoadSuiteConfig();
  EXPECT_EQ(config_.DatabaseDir(), "CLUB");
}

TEST_F(SuiteConfigTest, StartUpFixesTheSettingsFileBesideTheProgram) {
  platform::posix::SetProgramPath("C:\\SUITE\\PROG.EXE");
  TempDrives::WriteFile(drives_.Host('C', "CS.CFG"), CurrentFile().bytes);
  support::StartSuiteConfig();
  EXPECT_EQ(support::SettingsFile, "C:\\SUITE\\PROG.INI");
  EXPECT_EQ(config_.WorkDir(), "C:\\CLUB\\DATA\\");
}

TEST_F(SuiteConfigTest, ViewFontSizeFromTheSettingsFile) {
  platform::posix::SetProgramPath("C:\\SUITE\\PROG.EXE");
  support::FixSettingsFile();
  struct Case {
    const char* ini;  // nullptr: no settings file
    int size;
  } cases[] = {
      {nullptr, 12},
      {"[Other]\r\nViewFontSize=9\r\n", 12},
      {"[global]\r\nviewfontsize=9\r\n", 9},
      {"[Global]\r\nViewFontSize= 1 0 \r\n", 10},
      {"[Global]\r\nViewFontSize=big\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    platform::DeleteFile("C:\\SUITE\\PROG.INI");
    if (c.ini) TempDrives::WriteFile(drives_.Host('C', "SUITE/PROG.INI"), c.ini);
    EXPECT_EQ(support::GetViewFontSize(), c.size);
  }
}

TEST_F(SuiteConfigTest, ReadSettingIsCutTo199Characters) {
  platform::posix::SetProgramPath("C:\\SUITE\\PROG.EXE");
  support::FixSettingsFile();
  TempDrives::WriteFile(drives_.Host('C', "SUITE/PROG.INI"), "[Global]\r\nTitle=" + std::string(300, 'x') + "\r\n");
  EXPECT_EQ(support::ReadSetting("Title", "", "Global"), std::string(199, 'x'));
  EXPECT_EQ(support::ReadSetting("None", "fallback", "Global"), "fallback");
}
