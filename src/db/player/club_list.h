// The club list file "CLUB3.DAT" in the working folder: the club's category
// letters and its player group codes, read once per run on first use and
// kept in memory. Plain text, lines ended by CR LF:
//
//   LINE      CONTENTS
//   1         CategoryLettersA, up to 27 characters
//   2         CategoryLettersB, up to 27 characters
//   3 and on  one group code per line, up to 3 characters, ascending,
//             at most 200 lines
//
// Longer lines are cut; lines past the 200th group code are ignored.
#pragma once
#include <string>
#include <vector>

namespace db {

inline constexpr char kClubListName[] = "CLUB3.DAT";
// The new list while it is saved, in the same folder.
inline constexpr char kClubListTemporaryName[] = "CLUB3.TMP";

inline constexpr int kMaxGroups = 200;
inline constexpr size_t kMaxCategoryLetters = 27;
inline constexpr size_t kMaxGroupLength = 3;

struct ClubListData {
  bool loaded = false;
  std::string CategoryLettersA;
  std::string CategoryLettersB;
  // Ascending by character code, no two equal, none empty or led by a blank.
  std::vector<std::string> GroupList;
};

extern ClubListData ClubList;
// When not empty, the folder of the file (ending in a backslash) in place of
// the working folder: the repair of a database in another folder sets it.
extern std::string ClubListFolder;

// The file's path: the folder (normally the normalised working folder) and
// "CLUB3.DAT".
std::string ClubListPath();
// Reads the file unless the list is loaded; a missing file leaves the
// defaults. A file that cannot be opened or read is reported, which ends
// the program.
void LoadClubList();
// The 1-based position of the group code, 0 when absent.
int FindGroup(const std::string& group);
// Inserts the group code in order; false when it is empty, led by a blank,
// present already, or the list is full.
bool AddGroup(const std::string& group);
// Writes the file, unless the list was never loaded or the player database
// is in lookup mode: the old file is replaced only by the new one whole. A
// write error is reported and ends the program.
void SaveClubList();

}  // namespace db
