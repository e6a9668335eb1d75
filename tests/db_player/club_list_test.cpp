// The club list file: defaults without a file, loading with order and
// refusals, the limits, and saving (whole or not at all; never in lookup
// mode).
#include <gtest/gtest.h>

#include <string>

#include "db/player/club_list.h"
#include "db/player/player_db.h"
#include "db_player/player_db_fixture.h"
#include "platform/file_system.h"

namespace player_test {
namespace {

using testing_support::TempDrives;

class ClubListTest : public PlayerDbTest {
 protected:
  // The test writes through the host path, while the engine reaches the same file through Work.
  void WriteList(const std::string& text) const { TempDrives::WriteFile(HostWork("CLUB3.DAT"), text); }
  std::string ReadList() const { return TempDrives::ReadFile(HostWork("CLUB3.DAT")); }
  // Returned by value, so a test compares a copy taken at that moment.
  static std::vector<std::string> Groups() { return db::ClubList.GroupList; }
};

TEST_F(ClubListTest, WithoutAFileTheDefaultsStand) {
  struct Case {
    bool lookup;
    std::string letters_b;
  };
  // Without a file, lookup mode changes only the B letters, from " " to " PTE". FindGroup triggers
  // the load, which is why loaded is true afterwards.
  for (const Case& c : {Case{false, " "}, Case{true, " PTE"}}) {
    SCOPED_TRACE(c.lookup);
    // Reset so that each case loads afresh instead of reusing the list from the previous case.
    db::ClubList = {};
    db::LookupMode = c.lookup;
    EXPECT_EQ(db::FindGroup("A"), 0);
    EXPECT_TRUE(db::ClubList.loaded);
    EXPECT_EQ(db::ClubList.CategoryLettersA, " ");
    EXPECT_EQ(db::ClubList.CategoryLettersB, c.letters_b);
    EXPECT_TRUE(Groups().empty());
  }
}

TEST_F(ClubListTest, LoadingSortsRefusesRepeatsAndCutsLongLines) {
  // Traced: the 30-character first line is cut to 27 and becomes the A letters, and "PT" becomes
  // the B letters. Of the rest, the second "A" is refused, "LONGER" is cut to "LON", and both the
  // empty line and " b" are dropped. FindGroup gives the group's 1-based place, so "C" is 3, and
  // it gives 0 when the group is absent.
  WriteList("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\r\nPT\r\nC\r\nA\r\nB\r\nA\r\nLONGER\r\n\r\n b\r\n");
  db::LoadClubList();
  EXPECT_EQ(db::ClubList.CategoryLettersA, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
  EXPECT_EQ(db::ClubList.CategoryLettersB, "PT");
  EXPECT_EQ(Groups(), (std::vector<std::string>{"A", "B", "C", "LON"}));
  EXPECT_EQ(db::FindGroup("C"), 3);
  EXPECT_EQ(db::FindGroup("c"), 0) << "case-sensitive";
  EXPECT_EQ(db::FindGroup(""), 0);
  EXPECT_EQ(db::FindGroup(" A"), 0);
}

TEST_F(ClubListTest, ListIsReadOnceAFileChangedLaterIsNotReloaded) {
  WriteList("A\r\nB\r\nX\r\n");
  // This first lookup loads the file. X is group 1 because the first two lines hold letters.
  EXPECT_EQ(db::FindGroup("X"), 1);
  WriteList("A\r\nB\r\nY\r\n");
  EXPECT_EQ(db::FindGroup("Y"), 0);
}

TEST_F(ClubListTest, AddGroupKeepsTheOrderAndRefusesWhatItMust) {
  struct Case {
    std::string group;
    bool added;
  };
  // The second "M", the empty group and a group with a leading space are refused. The expected
  // order puts "\xC4" after "a", so groups sort by unsigned byte value.
  const Case cases[] = {{"M", true}, {"B", true}, {"Z", true}, {"M", false}, {"", false},
                        {" Q", false}, {"\xC4", true}, {"a", true}, {"BA", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(db::AddGroup(c.group), c.added);
  }
  EXPECT_EQ(Groups(), (std::vector<std::string>{"B", "BA", "M", "Z", "a", "\xC4"}));
}

TEST_F(ClubListTest, TheTwoHundredAndFirstGroupIsRefused) {
  std::string text = "A\r\nB\r\n";
  // This adds groups "100" through "304". Only the first 200 are kept, ending at "299", and once
  // full even "000" is refused.
  for (int i = 0; i < 205; ++i) text += std::to_string(100 + i) + "\r\n";
  WriteList(text);
  db::LoadClubList();
  EXPECT_EQ(Groups().size(), 200u);
  EXPECT_EQ(Groups().back(), "299");
  EXPECT_FALSE(db::AddGroup("000"));
  EXPECT_EQ(db::FindGroup("300"), 0);
}

TEST_F(ClubListTest, SaveWritesEveryLineEndedByCarriageReturnAndLineFeed) {
  // Lines ending in a bare LF still load. The save writes CRLF, puts Q in its sorted place and
  // writes the A letters as "ABE".
  WriteList("AB\nCD\nX\n");
  db::AddGroup("Q");
  db::ClubList.CategoryLettersA += "E";
  db::SaveClubList();
  EXPECT_EQ(ReadList(), "ABE\r\nCD\r\nQ\r\nX\r\n");
}

// The new list is written under a temporary name and replaces the old one
// whole: a save that cannot put it in place is reported, and leaves the old
// list and no temporary file.
TEST_F(ClubListTest, SaveThatCannotReplaceTheListIsReportedAndLeavesItWhole) {
  WriteList("A\r\nB\r\nX\r\n");
  db::AddGroup("Q");
  // A read-only list cannot be replaced, so the save fails and reports the error to the box
  // recorder.
  ASSERT_TRUE(platform::SetAttributes(Work("CLUB3.DAT"), platform::kReadOnly));
  // The failing save runs in a child process, so Q stays pending in this process and the later
  // save writes it.
  EXPECT_EXIT(
      {
        BoxRecorder boxes(HostC("boxes.txt"));
        db::SaveClubList();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(TempDrives::ReadFile(HostC("boxes.txt")),
            "An error has occured: 5|File access denied|File: C:\\TALLYMAT\\DBASE\\CLUB3.DAT\n");
  EXPECT_EQ(ReadList(), "A\r\nB\r\nX\r\n");
  EXPECT_FALSE(TempDrives::Exists(HostWork("CLUB3.TMP")));
  ASSERT_TRUE(platform::SetAttributes(Work("CLUB3.DAT"), platform::kNormal));
  db::SaveClubList();
  EXPECT_EQ(ReadList(), "A\r\nB\r\nQ\r\nX\r\n");
  EXPECT_FALSE(TempDrives::Exists(HostWork("CLUB3.TMP")));
}

TEST_F(ClubListTest, NothingIsWrittenInLookupModeOrBeforeLoading) {
  // Nothing has been loaded yet, so the save creates no file.
  db::SaveClubList();
  EXPECT_FALSE(TempDrives::Exists(HostWork("CLUB3.DAT")));
  WriteList("A\r\nB\r\n");
  db::LookupMode = true;
  db::AddGroup("N");
  // In lookup mode the save leaves the file as it was, even after AddGroup.
  db::SaveClubList();
  EXPECT_EQ(ReadList(), "A\r\nB\r\n");
}

}  // namespace
}  // namespace player_test
