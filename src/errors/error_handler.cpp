// Error reports: log, box, repair offer, stop.
#include "errors/error_handler.h"

#include <cstdlib>

#include "dialogs/YesNoBoxU.h"
#include "dialogs/box_placement.h"
#include "errors/error_log.h"
#include "errors/repair_offer.h"
#include "platform/error_codes.h"
#include "platform/process.h"
#include "support/suite_config.h"
#include "ui/application.h"

namespace errors {
namespace {

int stop_exit_code = 0;

// Codes are looked up as 16-bit values; a magnitude beyond that range has no
// text of its own (it must not wrap round onto one).
int16_t LookupCode(int64_t magnitude) {
  return magnitude > INT16_MAX ? int16_t(0) : int16_t(magnitude);
}

}  // namespace

std::string WriteErrorReport(int32_t code, const std::string& file_name) {
  int64_t magnitude = std::llabs(int64_t(code));
  std::string line_a = "An error has occured: " + std::to_string(magnitude);
  std::string line_b = ErrorText(LookupCode(magnitude));
  std::string line_c = file_name.empty() ? "" : "File: " + file_name;
  std::string entry = TimeStamp() + ": " + line_a + "\r\n" + line_b + "\r\n";
  if (!line_c.empty()) entry += line_c + "\r\n";
  AppendToErrorLog(entry);
  return line_a + "\r" + line_b + "\r" + line_c;
}

void ReportError(int32_t code, const std::string& file_name) {
  std::string text = WriteErrorReport(code, file_name);
  dialogs::BeepOkBox(text, dialogs::kCentrePosition, 0);
  // The repair is offered once per process, and not from inside a repair
  // (repair_offer.h).
  if (code < 0 && !RepairOfferWithdrawn()) {
    WithdrawRepairOffer();
    OfferRepair();
  }
  StopProgram();
}

void CheckIoResult(const std::string& file_name) {
  int result = platform::TakeIoResult();
  if (result != 0) ReportError(result, file_name);
}

void CheckSuiteConfigRead() {
  if (support::SuiteConfigReadError != 0) ReportError(support::SuiteConfigReadError, "CS.CFG");
}

void StopProgram() {
  ui::Terminate();
  platform::EndProcess(stop_exit_code);
}

void SetStopExitCode(int code) { stop_exit_code = code; }

}  // namespace errors
