// DOS date-times: one 32-bit value, local time.
//
//   bits 31..25  year - 1980      bits 15..11  hour
//   bits 24..21  month (1-12)     bits 10..5   minute
//   bits 20..16  day (1-31)       bits 4..0    second / 2
//
// 0 means "no date given" and -1 "no date available" to the copier.
#pragma once
#include <cstdint>
#include <ctime>

namespace platform {

struct DosDateTimeParts {
  int year, month, day, hour, minute, second;
};

uint32_t PackDosDateTime(const DosDateTimeParts& parts);
DosDateTimeParts UnpackDosDateTime(uint32_t value);

// Conversions against host time (seconds since the epoch, UTC), through the
// local time zone. ToDosDateTime returns -1 for times outside 1980..2107.
int32_t ToDosDateTime(std::time_t t);
std::time_t FromDosDateTime(uint32_t value);

}  // namespace platform
