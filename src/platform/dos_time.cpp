// Packing and unpacking of DOS date-times; host conversions in local time.
#include "platform/dos_time.h"

namespace platform {

uint32_t PackDosDateTime(const DosDateTimeParts& p) {
  uint32_t date = (uint32_t(p.year - 1980) << 9) | (uint32_t(p.month) << 5) | uint32_t(p.day);
  uint32_t time = (uint32_t(p.hour) << 11) | (uint32_t(p.minute) << 5) | uint32_t(p.second / 2);
  return (date << 16) | time;
}

DosDateTimeParts UnpackDosDateTime(uint32_t v) {
  uint32_t date = v >> 16, time = v & 0xFFFF;
  return {int(date >> 9) + 1980, int((date >> 5) & 15), int(date & 31),
          int(time >> 11), int((time >> 5) & 63), int(time & 31) * 2};
}

int32_t ToDosDateTime(std::time_t t) {
  std::tm tm{};
#ifdef _WIN32
  if (localtime_s(&tm, &t) != 0) return -1;
#else
  if (!localtime_r(&t, &tm)) return -1;
#endif
  int year = tm.tm_year + 1900;
  if (year < 1980 || year > 2107) return -1;
  return int32_t(PackDosDateTime({year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec}));
}

std::time_t FromDosDateTime(uint32_t value) {
  DosDateTimeParts p = UnpackDosDateTime(value);
  std::tm tm{};
  tm.tm_year = p.year - 1900;
  tm.tm_mon = p.month - 1;
  tm.tm_mday = p.day;
  tm.tm_hour = p.hour;
  tm.tm_min = p.minute;
  tm.tm_sec = p.second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

}  // namespace platform
