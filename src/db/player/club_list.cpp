// The club list file and its copy in memory.
#include "db/player/club_list.h"

#include <algorithm>

#include "db/player/player_db.h"
#include "errors/error_handler.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "support/paths.h"
#include "support/suite_config.h"

namespace db {

ClubListData ClubList;
std::string ClubListFolder;

namespace {

// Splits the file's text into lines ended by CR LF, LF or CR; a last line
// without an end counts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

// The whole file, or false when there is none. A file that is there but
// cannot be opened, and a read error, are reported: the defaults taken in
// their place would be saved over the club's list.
bool ReadWholeFile(const std::string& path, std::string& text) {
  platform::File file = platform::File::Open(path, platform::Access::kRead);
  if (!file.is_open()) {
    const int error = platform::TakeIoResult();
    if (error != 0 && platform::FileExists(path)) errors::ReportError(error, path);
    return false;
  }
  char chunk[4096];
  for (;;) {
    const int32_t count = file.Read(chunk, sizeof chunk);
    if (count < 0) errors::CheckIoResult(path);
    if (count <= 0) break;
    text.append(chunk, static_cast<size_t>(count));
  }
  return true;
}

// The folder of the file, ending in a backslash.
std::string ListFolder() {
  return ClubListFolder.empty() ? support::NormalizeDir(support::SuiteConfig.WorkDir()) : ClubListFolder;
}

}  // namespace

std::string ClubListPath() { return ListFolder() + kClubListName; }

void LoadClubList() {
  if (ClubList.loaded) return;
  ClubList.loaded = true;
  ClubList.GroupList.clear();
  ClubList.CategoryLettersA = " ";
  ClubList.CategoryLettersB = LookupMode ? " PTE" : " ";
  std::string text;
  if (!ReadWholeFile(ClubListPath(), text)) return;
  const std::vector<std::string> lines = Lines(text);
  if (lines.size() > 0) ClubList.CategoryLettersA = lines[0].substr(0, kMaxCategoryLetters);
  if (lines.size() > 1) ClubList.CategoryLettersB = lines[1].substr(0, kMaxCategoryLetters);
  for (size_t i = 2; i < lines.size() && ClubList.GroupList.size() < kMaxGroups; ++i)
    AddGroup(lines[i].substr(0, kMaxGroupLength));
}

int FindGroup(const std::string& group) {
  LoadClubList();
  if (group.empty() || group[0] == ' ') return 0;
  const auto& list = ClubList.GroupList;
  const auto it = std::find(list.begin(), list.end(), group);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

bool AddGroup(const std::string& group) {
  LoadClubList();
  auto& list = ClubList.GroupList;
  if (group.empty() || group[0] == ' ' || list.size() >= kMaxGroups) return false;
  // Character-code order: compare the bytes unsigned.
  const auto less = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  const auto at = std::lower_bound(list.begin(), list.end(), group, less);
  if (at != list.end() && *at == group) return false;
  list.insert(at, group);
  return true;
}

void SaveClubList() {
  if (!ClubList.loaded || LookupMode) return;
  std::string text = ClubList.CategoryLettersA + "\r\n" + ClubList.CategoryLettersB + "\r\n";
  for (const std::string& group : ClubList.GroupList) text += group + "\r\n";
  // The list is written whole under a temporary name in its folder, then
  // put in place of the old one in one step: a failure at any point leaves
  // the old list, and the temporary file is removed again.
  const std::string path = ClubListPath();
  const std::string temporary = ListFolder() + kClubListTemporaryName;
  platform::File file = platform::File::Create(temporary);
  const bool created = file.is_open();
  const bool saved = created &&
                     file.Write(text.data(), static_cast<int32_t>(text.size())) == static_cast<int32_t>(text.size()) &&
                     file.Flush() && file.Close() && platform::ReplaceFile(temporary, path);
  if (saved) return;
  const int error = platform::TakeIoResult();
  if (created) {
    file.Close();
    platform::DeleteFile(temporary);
  }
  errors::ReportError(error, path);
}

}  // namespace db
