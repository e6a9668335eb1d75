// Process-wide engine state and the error check.
#include "db/engine/engine_state.h"

#include "db/engine/page_cache.h"
#include "platform/error_codes.h"

namespace db {

// Starts true and is only ever set back to true by ResetEngineState; each operation that reports
// an outcome overwrites it.
bool LastOk = true;
int32_t IoError = 0;
uint16_t FatalError = 0;
bool AdoptComputedSize = false;
bool FlushRecordsEachChange = false;
bool FlushKeysEachChange = false;
bool SyncAtClose = false;
bool PositionedKeyPages = false;

namespace {

// With no reporter installed, a failure is not shown anywhere: it only latches FatalError.
ErrorReporter reporter = nullptr;

constexpr size_t kReportedPathLength = 66;

}  // namespace

void CheckError(const std::string& path) {
  // A failure is reported only once: after FatalError is set, later codes stay in IoError and are
  // never handed on.
  if (FatalError != 0 || IoError == 0) return;
  // Paths longer than 66 characters are cut; shorter ones are passed whole.
  const std::string shown = path.substr(0, kReportedPathLength);
  platform::TakeIoResult();
  // Only 100 changes sign; for example, operating-system code 5 is reported as 5 and latched as
  // FatalError 5.
  const int32_t code = IoError == kReadBeyondEnd ? -kReadBeyondEnd : IoError;
  if (reporter != nullptr) reporter(code, shown);
  // This is set after the reporter returns, so a reporter that returns still leaves the engine
  // stopped.
  FatalError = uint16_t(IoError);
  // A code whose low 16 bits are zero must still stop the engine.
  if (FatalError == 0) FatalError = 0xFFFF;
}

void Fail(int32_t code, const std::string& path) {
  IoError = code;
  CheckError(path);
}

ErrorReporter SetErrorReporter(ErrorReporter next) {
  ErrorReporter previous = reporter;
  reporter = next;
  return previous;
}

void ResetEngineState() {
  LastOk = true;
  IoError = 0;
  FatalError = 0;
  AdoptComputedSize = false;
  FlushRecordsEachChange = false;
  FlushKeysEachChange = false;
  SyncAtClose = false;
  PositionedKeyPages = false;
  DiscardPageCache();
}

}  // namespace db
