// Loading of the suite configuration record (layout in suite_config.h).
#include "support/suite_config.h"

#include <algorithm>
#include <cassert>

#include "platform/error_codes.h"
#include "platform/file.h"
#include "support/settings_file.h"

namespace support {

using namespace config_layout;

SuiteConfigRecord SuiteConfig;
int SuiteConfigReadError = 0;

namespace {

constexpr const char* kDefaultDatabaseDir = "\\TALLYMAT\\DBASE\\";
constexpr const char* kDefaultGameFileDir = "\\TALLYMAT\\GAMEFILE\\";
constexpr const char* kDefaultPlayerDir = "\\TALLYMAT\\PLAYER\\";
constexpr const char* kDefaultTournamentDir = "\\TALLYMAT\\TOURNDB\\";
constexpr const char* kDefaultPrinterName = "Generic Narrow      ";
constexpr uint16_t kDefaultSettingWord = 80;

[[maybe_unused]] bool IsDirField(size_t offset) {
  return offset == kDatabaseDir || offset == kGameFileDir || offset == kPlayerDir || offset == kTournamentDir ||
         offset == kWorkDir;
}

// Up to 522 bytes of CS.CFG into the record; the number read (0 when the
// file does not open). A read error ends the reading: what came before it
// counts, the rest stays zero, and the error is kept.
size_t ReadConfigFile(SuiteConfigRecord& config) {
  platform::File file = platform::File::Open("CS.CFG", platform::Access::kRead);
  size_t n = 0;
  while (file.is_open() && n < kSize) {
    int32_t got = file.Read(config.bytes.data() + n, int32_t(kSize - n));
    if (got < 0) SuiteConfigReadError = platform::TakeIoResult();
    if (got <= 0) break;
    n += size_t(got);
  }
  return n;
}

void ApplyShortFileDefaults(SuiteConfigRecord& config) {
  config.SetDir(kDatabaseDir, kDefaultDatabaseDir);
  config.SetDir(kGameFileDir, kDefaultGameFileDir);
  config.SetDir(kPlayerDir, kDefaultPlayerDir);
  config.bytes[kSetting83] = 20;
  config.bytes[kSetting165] = 2;
  config.bytes[kSetting166] = 1;
  config.SetChars(kNewTag, std::string(kNewTagSize, 'W'));
  config.SetChars(kPrinterName, kDefaultPrinterName);
  config.bytes[kSettingWord322] = uint8_t(kDefaultSettingWord & 0xFF);
  config.bytes[kSettingWord322 + 1] = uint8_t(kDefaultSettingWord >> 8);
}

bool IsIbmPrinter(const SuiteConfigRecord& config) {
  if (config.bytes[kPrinterByteA] != 0 && config.bytes[kPrinterByteB] == 0) return true;
  return config.PrinterName().find("IBM") != std::string::npos;
}

// The legacy tag moves into the first five places of NewTag. A file that
// never had one (or no file at all) keeps NewTag as twelve "W".
void MoveLegacyTag(SuiteConfigRecord& config) {
  if (config.bytes[kFormatMark] == 1) return;
  std::string old_tag = config.OldTag();
  config.SetChars(kNewTag, std::string(kNewTagSize, 'W'));
  if (old_tag.find_first_not_of('\0') != std::string::npos) config.SetChars(kNewTag, old_tag);
  config.bytes[kFormatMark] = 1;
  config.SetChars(kOldTag, std::string(kOldTagSize, '\0'));
}

void Clear(SuiteConfigRecord& config, size_t offset, size_t count) {
  std::fill_n(config.bytes.begin() + std::ptrdiff_t(offset), count, uint8_t(0));
}

}  // namespace

int SuiteConfigRecord::DbSizeClass() const {
  int size_class = bytes[kDbSizeClass];
  return size_class <= 2 ? size_class : 0;
}

std::string SuiteConfigRecord::Dir(size_t offset) const {
  assert(IsDirField(offset));
  size_t length = std::min<size_t>(bytes[offset], kMaxDir);
  return Chars(offset + 1, length);
}

void SuiteConfigRecord::SetDir(size_t offset, const std::string& text) {
  assert(IsDirField(offset));
  size_t length = std::min(text.size(), kMaxDir);
  Clear(*this, offset, kDirField);
  bytes[offset] = uint8_t(length);
  SetChars(offset + 1, text.substr(0, length));
}

std::string SuiteConfigRecord::Chars(size_t offset, size_t count) const {
  assert(offset + count <= kSize);
  return std::string(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + count));
}

void SuiteConfigRecord::SetChars(size_t offset, const std::string& text) {
  assert(offset + text.size() <= kSize);
  std::copy(text.begin(), text.end(), bytes.begin() + std::ptrdiff_t(offset));
}

void LoadSuiteConfig() {
  SuiteConfigRecord config;
  SuiteConfigReadError = 0;
  size_t n = ReadConfigFile(config);
  // A missing CS.CFG is no error; no caller must see its failure later.
  platform::TakeIoResult();
  if (n < kPreTournament) {
    if (n < kShortFile) ApplyShortFileDefaults(config);
    config.SetDir(kTournamentDir, kDefaultTournamentDir);
  }
  config.bytes[kIbmPrinter] = IsIbmPrinter(config) ? 1 : 0;
  Clear(config, kCleared343, kCleared343Size);
  Clear(config, kCleared495, kCleared495Size);
  MoveLegacyTag(config);
  config.SetDir(kWorkDir, config.UseTournamentDb() ? config.TournamentDir() : config.DatabaseDir());
  if (config.PlayerDir().empty()) config.SetDir(kPlayerDir, kDefaultPlayerDir);
  SuiteConfig = config;
}

void StartSuiteConfig() {
  FixSettingsFile();
  LoadSuiteConfig();
}

}  // namespace support
