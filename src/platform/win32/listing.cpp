// Folder listing over FindFirstFileA/FindNextFileA, in the order Windows
// gives. Windows applies no attribute filter of its own, so the mask rule of
// listing.h is applied here to every entry; "." and ".." are passed over at
// a drive's root, where some file systems report them all the same.
#include "platform/listing.h"

#include "platform/dos_time.h"
#include "platform/error_codes.h"
#include "platform/file_system.h"
#include "platform/win32/dos_attributes.h"
#include "platform/win32/file_times.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_errors.h"
#include "platform/win32/windows_api.h"

namespace platform {

struct Listing::State {
  win32::UniqueFindHandle handle;
  int mask = 0;
  bool at_root = false;
};

namespace {

bool Passes(int attributes, int mask) {
  int filtered = (kHidden | kSystem | kVolume | kDirectory) & ~mask;
  return (attributes & filtered) == 0;
}

bool IsDotName(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// True when the folder the pattern lists is a drive's root ("C:\").
bool ListsDriveRoot(const std::string& pattern) {
  char full[MAX_PATH + 1];
  char* name = nullptr;
  DWORD n = ::GetFullPathNameA(pattern.c_str(), sizeof full, full, &name);
  if (n == 0 || n >= sizeof full || !name) return false;
  return name - full == 3 && full[1] == ':' && full[2] == '\\';
}

FoundEntry Describe(const WIN32_FIND_DATAA& data) {
  FoundEntry entry;
  entry.name = data.cFileName;
  entry.attributes = win32::DosAttributesOf(data.dwFileAttributes);
  entry.size = (entry.attributes & kDirectory) ? 0 : int64_t((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
  entry.dos_time = ToDosDateTime(win32::TimeFromFileTime(data.ftLastWriteTime));
  return entry;
}

// Hands out the entry in data if it passes, else the next one that does.
// False when the folder holds no more.
bool Scan(HANDLE handle, int mask, bool at_root, WIN32_FIND_DATAA& data, FoundEntry& entry) {
  do {
    if (at_root && IsDotName(data.cFileName)) continue;
    FoundEntry found = Describe(data);
    if (Passes(found.attributes, mask)) {
      entry = std::move(found);
      return true;
    }
  } while (::FindNextFileA(handle, &data));
  return false;
}

}  // namespace

Listing::Listing() = default;
Listing::~Listing() = default;
Listing::Listing(Listing&&) noexcept = default;
Listing& Listing::operator=(Listing&&) noexcept = default;

bool Listing::is_open() const { return state_ != nullptr; }

void Listing::Close() { state_.reset(); }

int Listing::First(const std::string& pattern, int mask, FoundEntry& entry) {
  Close();
  WIN32_FIND_DATAA data;
  auto state = std::make_unique<State>();
  state->handle.reset(::FindFirstFileA(pattern.c_str(), &data));
  if (!state->handle.valid()) {
    int error = win32::LastPathError(pattern);
    // "Nothing matches" reads the same on every backend.
    if (error == kNoMoreFiles) error = kFileNotFound;
    return SetIoResult(error), error;
  }
  state->mask = mask;
  state->at_root = ListsDriveRoot(pattern);
  if (!Scan(state->handle.get(), mask, state->at_root, data, entry)) return SetIoResult(kFileNotFound), kFileNotFound;
  state_ = std::move(state);
  return SetIoResult(kOk), kOk;
}

int Listing::Next(FoundEntry& entry) {
  if (!state_) return SetIoResult(kNoMoreFiles), kNoMoreFiles;
  WIN32_FIND_DATAA data;
  if (::FindNextFileA(state_->handle.get(), &data) &&
      Scan(state_->handle.get(), state_->mask, state_->at_root, data, entry)) return SetIoResult(kOk), kOk;
  int error = ::GetLastError() == ERROR_NO_MORE_FILES ? kNoMoreFiles : win32::LastError();
  return SetIoResult(error), error;
}

}  // namespace platform
