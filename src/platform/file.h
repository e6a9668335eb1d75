// An open file, named by a DOS path. RAII: the handle is closed when the
// object goes. Every operation records its outcome as the pending I/O result
// (error_codes.h); failures return -1 or false.
//
// Reads and writes move the file position, except ReadAt/WriteAt, which
// transfer at an absolute offset in one call (pread/pwrite, or
// ReadFile/WriteFile with an offset) and leave the position alone.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

enum class Access { kRead, kReadWrite };

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens an existing file. Check the result with is_open().
  static File Open(const std::string& path, Access access);
  // Creates a file, or empties an existing one, open for reading and writing.
  static File Create(const std::string& path);
  // Creates a file only when none of that name exists (error kFileExists).
  static File CreateNew(const std::string& path);

  bool is_open() const { return handle_ != kInvalid; }
  const std::string& path() const { return path_; }
  // The system's handle (a descriptor or a HANDLE), for the platform's own
  // views of the file (mapped_view.h).
  intptr_t native_handle() const { return handle_; }

  // Bytes transferred, or -1. A read gives fewer bytes than asked only at
  // the end of the file (0 there); a write that gives fewer has filled the
  // disk (kDiskFull).
  int32_t Read(void* buffer, int32_t count);
  int32_t Write(const void* buffer, int32_t count);
  int32_t ReadAt(int64_t offset, void* buffer, int32_t count);
  int32_t WriteAt(int64_t offset, const void* buffer, int32_t count);

  bool Seek(int64_t offset);   // from the start
  int64_t SeekToEnd();         // the new position, or -1
  int64_t Size();              // or -1
  bool Truncate(int64_t size);
  // Writes the file's data through to the disk (fsync, FlushFileBuffers):
  // what only the system's cache holds does not survive a power loss.
  bool Flush();

  // Last-write time as a DOS date-time, or -1 when it cannot be read.
  int32_t GetDosDateTime();
  bool SetDosDateTime(uint32_t value);

  bool Close();

 private:
  static constexpr intptr_t kInvalid = -1;
  File(intptr_t handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  intptr_t handle_ = kInvalid;
  std::string path_;
};

}  // namespace platform
