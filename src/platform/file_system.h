// Files and folders by DOS path: delete, rename, attributes, folders, the
// current folder, drive sizes. Every operation records its outcome as the
// pending I/O result (error_codes.h).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// DOS attribute bits.
enum Attribute : int {
  kReadOnly = 1,
  kHidden = 2,
  kSystem = 4,
  kVolume = 8,
  kDirectory = 16,
  kArchive = 32,
  kNormal = 128,  // a file with none of the other bits
};

bool DeleteFile(const std::string& path);
bool RenameFile(const std::string& from, const std::string& to);
// Renames over an existing target in one step (the target is replaced
// atomically: there is no moment without a file of that name). A read-only
// target, or a folder, is not replaced (kAccessDenied), on every backend.
bool ReplaceFile(const std::string& from, const std::string& to);
bool FileExists(const std::string& path);  // a file, not a folder
// Makes the folder's entries durable, as a rename into it needs before a
// power loss: Linux writes a folder's entries to the disk only when the
// folder is flushed; Windows keeps them durable itself.
bool FlushFolder(const std::string& path);

// Attribute bits, or -1.
int GetAttributes(const std::string& path);
bool SetAttributes(const std::string& path, int attributes);

bool CreateDir(const std::string& path);
bool RemoveDir(const std::string& path);

// The current folder, as "C:\" or "C:\TALLYMAT" (no final backslash but at a
// root). Changing into a path that names a drive makes that drive current,
// as SetCurrentDirectory does.
bool SetCurrentDir(const std::string& path);
std::string GetCurrentDir();

// Total and free bytes of the drive named by the path's letter (or the
// current drive when it names none). False when the drive is not ready.
bool GetDiskSize(const std::string& path, int64_t& total, int64_t& free);

// True when both paths name one and the same existing file.
bool SameFile(const std::string& first, const std::string& second);

}  // namespace platform
