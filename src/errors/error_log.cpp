// The error log "SYSTEM.ERR": time stamps, appending, single logged lines.
#include "errors/error_log.h"

#include <cstdio>

#include "errors/error_handler.h"
#include "platform/error_codes.h"
#include "platform/file.h"

namespace errors {

std::string FormatTimeStamp(const std::tm& local) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d ", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  return text;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  // One user-interface thread: the shared buffer of localtime is safe here.
  return FormatTimeStamp(*std::localtime(&now));
}

void AppendToErrorLog(const std::string& bytes) {
  platform::File log = platform::File::Open(ErrorLogName, platform::Access::kReadWrite);
  // Created only when missing: a log that exists but cannot be opened is
  // never replaced by an empty one.
  if (!log.is_open() && platform::PeekIoResult() == platform::kFileNotFound)
    log = platform::File::CreateNew(ErrorLogName);
  if (log.is_open() && log.SeekToEnd() >= 0) log.Write(bytes.data(), int32_t(bytes.size()));
  log.Close();
  platform::TakeIoResult();
}

void LogLine(const std::string& message, bool stop) {
  AppendToErrorLog(TimeStamp() + message + "\r\n");
  if (stop) StopProgram();
}

}  // namespace errors
