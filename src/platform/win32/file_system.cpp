// Files and folders by DOS path over the ANSI Windows API.
//
// Windows keeps one current folder per process; the current folder of each
// other drive lives in the hidden environment variables "=C:", "=D:" ...,
// which the full-path rules consult for a path such as "D:DATA". The C
// runtime's chdir keeps them up to date, and so does SetCurrentDir here.
#include "platform/file_system.h"

#include <cctype>

#include "platform/error_codes.h"
#include "platform/win32/dos_attributes.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_errors.h"
#include "platform/win32/windows_api.h"

namespace platform {
namespace {

constexpr int kSettableBits = kReadOnly | kHidden | kSystem | kArchive;

// "C:" of a full folder path, or "" when it names no drive.
std::string DriveOf(const std::string& folder) {
  if (folder.size() < 2 || folder[1] != ':' || !std::isalpha(static_cast<unsigned char>(folder[0]))) return "";
  return std::string(1, char(std::toupper(static_cast<unsigned char>(folder[0])))) + ":";
}

// Remembers the folder as its drive's current folder.
void RememberDriveFolder(const std::string& folder) {
  std::string drive = DriveOf(folder);
  if (!drive.empty()) ::SetEnvironmentVariableA(("=" + drive).c_str(), folder.c_str());
}

// The file identity GetFileInformationByHandle gives, or false.
bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  // No access rights are needed to read a file's identity; folders need
  // backup semantics to be opened at all.
  win32::UniqueFileHandle h(::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return h.valid() && ::GetFileInformationByHandle(h.get(), &info) != 0;
}

}  // namespace

bool DeleteFile(const std::string& path) { return win32::DoneOnPath(::DeleteFileA(path.c_str()) != 0, path); }

// Without MOVEFILE_COPY_ALLOWED a move to another drive fails with
// kNotSameDevice, as a rename does on DOS.
bool RenameFile(const std::string& from, const std::string& to) {
  return win32::DoneOnPath(::MoveFileExA(from.c_str(), to.c_str(), 0) != 0, from);
}

// A read-only target is refused here, as the posix backend refuses it,
// rather than left to the file system: Wine, run as root, replaces it.
bool ReplaceFile(const std::string& from, const std::string& to) {
  DWORD target = ::GetFileAttributesA(to.c_str());
  if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_READONLY)) return Fail(kAccessDenied);
  return win32::DoneOnPath(::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0, from);
}

// NTFS journals its folder entries: a rename is durable without a flush of
// the folder, which Windows offers no call for.
bool FlushFolder(const std::string&) {
  SetIoResult(kOk);
  return true;
}

bool FileExists(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int GetAttributes(const std::string& path) {
  DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return win32::FailOnPath(path), -1;
  SetIoResult(kOk);
  return win32::DosAttributesOf(attributes);
}

bool SetAttributes(const std::string& path, int attributes) {
  DWORD bits = DWORD(attributes & kSettableBits);
  return win32::DoneOnPath(::SetFileAttributesA(path.c_str(), bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits) != 0, path);
}

bool CreateDir(const std::string& path) {
  return win32::DoneOnPath(::CreateDirectoryA(path.c_str(), nullptr) != 0, path);
}

bool RemoveDir(const std::string& path) { return win32::DoneOnPath(::RemoveDirectoryA(path.c_str()) != 0, path); }

bool SetCurrentDir(const std::string& path) {
  std::string before = GetCurrentDir();
  if (!::SetCurrentDirectoryA(path.c_str())) {
    int error = win32::LastPathError(path);
    // Reported as the posix backend reports them: a missing folder is a
    // missing path, and a file is not a folder name.
    if (error == kFileNotFound) error = kPathNotFound;
    if (error == kDirectoryNameInvalid) error = kInvalidName;
    return Fail(error);
  }
  RememberDriveFolder(before);
  RememberDriveFolder(GetCurrentDir());
  SetIoResult(kOk);
  return true;
}

std::string GetCurrentDir() {
  char buffer[MAX_PATH + 1];
  DWORD n = ::GetCurrentDirectoryA(sizeof buffer, buffer);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

bool GetDiskSize(const std::string& path, int64_t& total, int64_t& free) {
  std::string root = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) + "\\" : "\\";
  ULARGE_INTEGER available, bytes;
  if (!::GetDiskFreeSpaceExA(root.c_str(), &available, &bytes, nullptr)) return win32::FailOnPath(root);
  total = int64_t(bytes.QuadPart);
  free = int64_t(available.QuadPart);
  SetIoResult(kOk);
  return true;
}

bool SameFile(const std::string& first, const std::string& second) {
  BY_HANDLE_FILE_INFORMATION a, b;
  if (!Identity(first, a) || !Identity(second, b)) return false;
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace platform
