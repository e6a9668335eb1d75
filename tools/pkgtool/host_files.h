// Whole-file reads and writes for pkgtool, by host path, through the
// platform layer. Outputs are written under a temporary name and renamed
// into place, so that a failed run leaves no half-written file behind.
#pragma once
#include <cstdint>
#include <string>

#include "platform/file.h"

namespace pkgtool {

// An absolute host path for a path given on the command line.
std::string HostPath(const std::string& argument);
// The folder path with a separator at its end, ready for a file name.
std::string FolderPrefix(const std::string& folder);
// The last component of a path.
std::string BaseName(const std::string& path);

bool ReadWholeFile(const std::string& path, std::string& bytes);

// Makes the folder at a host path when it is not there yet (not its
// parents); "" when it is there now, else what stands in the way.
std::string MakeFolder(const std::string& folder);

// A file written under "<path>.new" and renamed over `path` by Commit();
// dropped (deleted) when it goes out of scope uncommitted.
class PendingFile {
 public:
  explicit PendingFile(std::string path);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool Append(const std::string& bytes);
  // Appends `count` bytes of the file at `source` (which must hold them),
  // adding them to the running CRC-32 `crc`.
  bool AppendFile(const std::string& source, int64_t count, uint32_t& crc);
  // Writes over bytes already appended, at `offset`.
  bool WriteAt(int64_t offset, const std::string& bytes);
  // Bytes appended so far.
  int64_t size() const { return size_; }
  // Closes the temporary file; true when every write succeeded.
  bool Finish();
  bool Commit();
  const std::string& path() const { return path_; }

 private:
  std::string path_, temporary_;
  platform::File file_;
  int64_t size_ = 0;
  bool ok_ = true, committed_ = false;
};

}  // namespace pkgtool
