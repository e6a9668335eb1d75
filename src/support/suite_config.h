// The suite configuration record: the image of CS.CFG, read once at program
// start from the folder that is current then, and read by the database units
// afterwards. Nothing in this program writes CS.CFG.
//
// CS.CFG is 522 bytes, little-endian. A folder text is a length byte and up
// to 40 characters; the bytes past the length are ignored. Bytes the file
// does not reach read as zero; bytes not listed are carried along unread.
//
//   OFFSET  SIZE  FIELD            CONTENT                         DEFAULT (file < 351 bytes)
//       0    41   DatabaseDir      folder of the club database     "\TALLYMAT\DBASE\"
//      41    41   GameFileDir      folder of the game files        "\TALLYMAT\GAMEFILE\"
//      83     1   setting byte                                     20
//     118    41   PlayerDir        folder of the player database   "\TALLYMAT\PLAYER\"  (also when empty)
//     165     1   setting byte                                     2
//     166     1   setting byte                                     1
//     171     1   DbSizeClass      0, 1 or 2: player table sizes   (above 2 counts as 0)
//     175     5   OldTag           legacy, moved into NewTag       zeroed once moved
//     180     1   IbmPrinter       computed at every load
//     181     1   UseTournamentDb  work on TournamentDir
//     182    20   PrinterName      blank-padded, no length byte    "Generic Narrow      "
//     322     2   setting word                                     80
//     326     1   printer byte A   (IbmPrinter rule)
//     342     1   printer byte B   (IbmPrinter rule)
//     343     7   cleared at every load
//     352    41   TournamentDir    folder of the tournament db     "\TALLYMAT\TOURNDB\"  (file < 512 bytes)
//     393    41   WorkDir          working data folder             derived at every load
//     481     1   FormatMark       1 once OldTag has been moved    set to 1 at load
//     482    12   NewTag                                           twelve "W"
//     495    27   cleared at every load
//
// Folder texts stay as stored (a leading backslash and no drive mean the
// current drive); users pass them through NormalizeDir.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace support {

namespace config_layout {
inline constexpr size_t kSize = 522;
inline constexpr size_t kDirField = 41;  // length byte + 40 characters
inline constexpr size_t kMaxDir = 40;

inline constexpr size_t kDatabaseDir = 0;
inline constexpr size_t kGameFileDir = 41;
inline constexpr size_t kSetting83 = 83;
inline constexpr size_t kPlayerDir = 118;
inline constexpr size_t kSetting165 = 165;
inline constexpr size_t kSetting166 = 166;
inline constexpr size_t kDbSizeClass = 171;
inline constexpr size_t kOldTag = 175;
inline constexpr size_t kOldTagSize = 5;
inline constexpr size_t kIbmPrinter = 180;
inline constexpr size_t kUseTournamentDb = 181;
inline constexpr size_t kPrinterName = 182;
inline constexpr size_t kPrinterNameSize = 20;
inline constexpr size_t kSettingWord322 = 322;
inline constexpr size_t kPrinterByteA = 326;
inline constexpr size_t kPrinterByteB = 342;
inline constexpr size_t kCleared343 = 343;
inline constexpr size_t kCleared343Size = 7;
inline constexpr size_t kTournamentDir = 352;
inline constexpr size_t kWorkDir = 393;
inline constexpr size_t kFormatMark = 481;
inline constexpr size_t kNewTag = 482;
inline constexpr size_t kNewTagSize = 12;
inline constexpr size_t kCleared495 = 495;
inline constexpr size_t kCleared495Size = 27;

// File lengths below which defaults replace what the file gave.
inline constexpr size_t kShortFile = 351;      // all defaults but TournamentDir
inline constexpr size_t kPreTournament = 512;  // TournamentDir
}  // namespace config_layout

class SuiteConfigRecord {
 public:
  // The record as loaded; the accessors below read it.
  std::array<uint8_t, config_layout::kSize> bytes{};

  std::string DatabaseDir() const { return Dir(config_layout::kDatabaseDir); }
  std::string GameFileDir() const { return Dir(config_layout::kGameFileDir); }
  std::string PlayerDir() const { return Dir(config_layout::kPlayerDir); }
  std::string TournamentDir() const { return Dir(config_layout::kTournamentDir); }
  std::string WorkDir() const { return Dir(config_layout::kWorkDir); }
  // 0, 1 or 2; any other stored value counts as 0.
  int DbSizeClass() const;
  bool UseTournamentDb() const { return bytes[config_layout::kUseTournamentDb] != 0; }
  bool IbmPrinter() const { return bytes[config_layout::kIbmPrinter] != 0; }
  std::string PrinterName() const { return Chars(config_layout::kPrinterName, config_layout::kPrinterNameSize); }
  std::string OldTag() const { return Chars(config_layout::kOldTag, config_layout::kOldTagSize); }
  std::string NewTag() const { return Chars(config_layout::kNewTag, config_layout::kNewTagSize); }
  int FormatMark() const { return bytes[config_layout::kFormatMark]; }

  // A folder text at a field's offset; a length above 40 counts as 40, so
  // that no read leaves the field.
  std::string Dir(size_t offset) const;
  void SetDir(size_t offset, const std::string& text);
  std::string Chars(size_t offset, size_t count) const;
  void SetChars(size_t offset, const std::string& text);
};

// The process-wide record, zero until LoadSuiteConfig has run.
extern SuiteConfigRecord SuiteConfig;

// Reads CS.CFG from the current folder into SuiteConfig and applies the
// defaults and load rules. A missing file, or one that does not open, is no
// error: every default applies. A read that fails once the file is open
// ends the reading (what came before it counts, the rest stays zero) and
// its error is kept in SuiteConfigReadError, for the program to report once
// its error handler can (this unit lies below it): taken silently, it would
// pass for a shorter file of an older version, and the program would work
// on the default folders.
void LoadSuiteConfig();
// The error of the last load's failed read of CS.CFG; 0 when the file was
// read to its end or not opened.
extern int SuiteConfigReadError;

// The start-up step the programs run before any window: fixes SettingsFile
// from the program's own path, then loads SuiteConfig.
void StartSuiteConfig();

}  // namespace support
