// Windows file times (100 ns units since 1601, UTC) to and from host times,
// so that both backends turn them into DOS date-times with the same
// local-time rules (dos_time.h).
#pragma once
#include <cstdint>
#include <ctime>

#include "platform/win32/windows_api.h"

namespace platform::win32 {

// 100 ns units between 1601-01-01 and 1970-01-01.
inline constexpr int64_t kEpochOffset = 116444736000000000LL;
inline constexpr int64_t kTicksPerSecond = 10000000LL;

inline std::time_t TimeFromFileTime(const FILETIME& ft) {
  int64_t ticks = (int64_t(ft.dwHighDateTime) << 32) | int64_t(ft.dwLowDateTime);
  return std::time_t((ticks - kEpochOffset) / kTicksPerSecond);
}

inline FILETIME FileTimeFromTime(std::time_t t) {
  int64_t ticks = int64_t(t) * kTicksPerSecond + kEpochOffset;
  FILETIME ft;
  ft.dwLowDateTime = DWORD(uint64_t(ticks) & 0xFFFFFFFFu);
  ft.dwHighDateTime = DWORD(uint64_t(ticks) >> 32);
  return ft;
}

}  // namespace platform::win32
