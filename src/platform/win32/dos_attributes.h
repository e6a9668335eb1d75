// The DOS attribute bits (file_system.h) of a Windows attribute word: the
// low bits agree; a file with none of them is kNormal.
#pragma once
#include "platform/file_system.h"
#include "platform/win32/windows_api.h"

namespace platform::win32 {

inline int DosAttributesOf(DWORD attributes) {
  constexpr int kDosBits = kReadOnly | kHidden | kSystem | kVolume | kDirectory | kArchive;
  const int bits = int(attributes) & kDosBits;
  return bits == 0 ? kNormal : bits;
}

}  // namespace platform::win32
