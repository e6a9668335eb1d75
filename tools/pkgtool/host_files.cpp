// Whole-file reads and pending writes by host path.
#include "host_files.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/crc32.h"

namespace pkgtool {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

std::string HostPath(const std::string& argument) {
  std::error_code ignored;
  std::string path = fs::absolute(fs::path(argument), ignored).lexically_normal().string();
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\') && path[path.size() - 2] != ':')
    path.pop_back();
  return path;
}

std::string FolderPrefix(const std::string& folder) {
  if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder;
  return folder + kSeparator;
}

std::string BaseName(const std::string& path) {
  size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  platform::File file = platform::File::Open(path, platform::Access::kRead);
  int64_t size = file.is_open() ? file.Size() : -1;
  if (size < 0 || size > INT32_MAX) return false;
  bytes.resize(size_t(size));
  int64_t done = 0;
  while (done < size) {
    int32_t got = file.Read(bytes.data() + done, int32_t(std::min<int64_t>(size - done, 1 << 20)));
    if (got <= 0) return false;
    done += got;
  }
  return true;
}

std::string MakeFolder(const std::string& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return "";
  if (fs::exists(folder, error)) return folder + " is not a folder";
  if (fs::create_directory(folder, error)) return "";
  std::string parent = fs::path(folder).parent_path().string();
  if (!parent.empty() && !fs::is_directory(parent, error))
    return "cannot make the folder " + folder + ": the folder " + parent + " is missing";
  return "cannot make the folder " + folder + ": " + error.message();
}

PendingFile::PendingFile(std::string path)
    : path_(std::move(path)), temporary_(path_ + ".new"), file_(platform::File::Create(temporary_)) {
  ok_ = file_.is_open();
}

PendingFile::~PendingFile() {
  file_.Close();
  if (!committed_) platform::DeleteFile(temporary_);
}

bool PendingFile::Append(const std::string& bytes) {
  if (ok_ && !bytes.empty()) ok_ = file_.Write(bytes.data(), int32_t(bytes.size())) == int32_t(bytes.size());
  size_ += int64_t(bytes.size());
  return ok_;
}

bool PendingFile::AppendFile(const std::string& source, int64_t count, uint32_t& crc) {
  platform::File in = platform::File::Open(source, platform::Access::kRead);
  if (!in.is_open()) return ok_ = false;
  std::string buffer(1 << 16, '\0');
  while (ok_ && count > 0) {
    int32_t got = in.Read(buffer.data(), int32_t(std::min<int64_t>(count, int64_t(buffer.size()))));
    if (got <= 0) return ok_ = false;
    ok_ = file_.Write(buffer.data(), got) == got;
    crc = setup::Crc32(crc, buffer.data(), size_t(got));
    count -= got;
    size_ += got;
  }
  return ok_;
}

bool PendingFile::WriteAt(int64_t offset, const std::string& bytes) {
  if (ok_) ok_ = file_.WriteAt(offset, bytes.data(), int32_t(bytes.size())) == int32_t(bytes.size());
  return ok_;
}

bool PendingFile::Finish() {
  if (!file_.Close()) ok_ = false;
  return ok_;
}

bool PendingFile::Commit() {
  if (!Finish()) return false;
  bool replaced = platform::FileExists(path_) ? platform::ReplaceFile(temporary_, path_)
                                               : platform::RenameFile(temporary_, path_);
  committed_ = replaced;
  return replaced;
}

}  // namespace pkgtool
