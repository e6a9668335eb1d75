// The install log.
#include "setup/install_log.h"

#include <cstdio>
#include <optional>

#include "platform/file.h"
#include "setup/package_reader.h"

namespace setup {
namespace {

// The log lives in a function-local static; an empty optional means no log is open, and each
// writer checks that before writing.
std::optional<platform::File>& Log() {
  static std::optional<platform::File> log;
  return log;
}

// Eight upper-case hex digits with leading zeros: 255 gives "000000FF".
std::string Hex(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", unsigned(value));
  return text;
}

std::string FileResult(const ReaderEvent& e) {
  switch (e.kind) {
    case ReaderEvent::kUnpacked:
      return e.listed_crc ? "copied, checked" : "copied, unchecked";
    case ReaderEvent::kDamaged:
      // The listed CRC is added only when the package lists one, so a damage found without
      // checksums ends at the problem.
      return "damaged: " + e.problem + (e.listed_crc ? " (listed " + Hex(*e.listed_crc) + ")" : "");
    case ReaderEvent::kFailed:
      return "failed";
    case ReaderEvent::kPassedOver:
      return "passed over: a name the setup does not unpack";
    case ReaderEvent::kCutShort:
      return "cut short: the part holds " + std::to_string(e.data_bytes) + " bytes of it";
    case ReaderEvent::kDamagedHeader:
      return "damaged header: the rest of the part is passed over";
  }
  return "";
}

void LogFile(const ReaderEvent& e) {
  // The size comes from the header, but the name from the event, which damage can set to a
  // checksum record's name.
  LogLine("FILE " + e.name + " " + std::to_string(e.header.size) + " " + Hex(e.crc) + " " + FileResult(e));
}

}  // namespace

bool OpenInstallLog(const std::string& path) {
  platform::File file = platform::File::Create(path);
  if (!file.is_open()) return false;
  // The file is stored before the sink is set, so the first reader event already finds the log
  // open.
  Log() = std::move(file);
  SetReaderEventSink(LogFile);
  return true;
}

void CloseInstallLog(int exit_code) {
  if (!Log()) return;
  LogLine("EXIT " + std::to_string(exit_code));
  // The sink is cleared before the file is dropped, so no event is sent to a closed log.
  SetReaderEventSink(nullptr);
  Log().reset();
}

bool InstallLogOpen() { return Log().has_value(); }

void LogLine(const std::string& line) {
  if (!Log()) return;
  std::string text = line + "\r\n";
  Log()->Write(text.data(), int32_t(text.size()));
}

void LogStep(const std::string& what, const std::string& result) { LogLine("STEP " + what + ": " + result); }

}  // namespace setup
