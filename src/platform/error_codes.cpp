// The pending I/O result shared by both backends.
#include "platform/error_codes.h"

namespace platform {
namespace {
int pending_result = 0;
}

void SetIoResult(int code) { pending_result = code; }
int PeekIoResult() { return pending_result; }

int TakeIoResult() {
  int code = pending_result;
  pending_result = 0;
  return code;
}

bool Fail(int code) {
  SetIoResult(code);
  return false;
}

}  // namespace platform
