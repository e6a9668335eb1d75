// Key files: the stated tree shapes of inserts and removes, duplicates,
// cursor walks, key cutting, and the header's root, checked through the
// independent reader.
#include <algorithm>

#include "common/key_file_reader.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/record_file.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

using db::KeyFile;
using testing_support::KeyEntry;
using testing_support::ReadKeyFile;

// Fixture helpers build 3-byte number keys, insert and remove them through the engine, and look at
// the file through the independent reader. The engine reports success only through the global
// db::LastOk, so each helper returns that value.
class KeyFileTest : public EngineTest {
 protected:
  // The width of every number key the helpers make. At width 3, IntToKey(5) gives the bytes 00 00
  // 05, and numbers of one width sort as their keys.
  static constexpr int kWidth = 3;

  // The key is taken by value because InsertKey can cut the string it is given, as the cut test
  // shows, and the caller's text should stay untouched.
  static bool Insert(KeyFile& f, int32_t record, std::string key) {
    db::InsertKey(f, record, key);
    return db::LastOk;
  }
  static bool InsertNumber(KeyFile& f, int32_t n) { return Insert(f, n, db::IntToKey(n, kWidth)); }
  // RemoveKey takes the record by reference and writes back the record it removed, so a local copy
  // of n is passed.
  static bool RemoveNumber(KeyFile& f, int32_t n) {
    std::string key = db::IntToKey(n, kWidth);
    int32_t record = n;
    db::RemoveKey(f, record, key);
    return db::LastOk;
  }
  // A key file of 3-byte numbers, records equal to the numbers.
  void Build(KeyFile& f, const std::string& name, int from, int to) {
    // The file is created without duplicates. An ASSERT inside this void helper stops only Build,
    // so callers go on after a failed insert.
    db::CreateKeyFile(f, Dos(name), kWidth, false);
    ASSERT_TRUE(db::LastOk);
    for (int n = from; n <= to; ++n) ASSERT_TRUE(InsertNumber(f, n));
  }
  // The reader opens the host file as it lies on disk, so the engine must have flushed or closed
  // it first. A report that is not sound fails the test with its description but is still
  // returned, so its fields can be compared.
  testing_support::KeyFileReport Check(const std::string& name, int key_length = kWidth, bool dups = false) {
    auto report = ReadKeyFile(Host(name), key_length, dups);
    EXPECT_TRUE(report.sound()) << report.Describe();
    return report;
  }
  // Sorting the numbers sorts their keys too, because equal-width big-endian keys order as their
  // numbers. For example, {30, 5} gives (00 00 05, 5) and then (00 00 1E, 30).
  static std::vector<KeyEntry> Numbers(std::vector<int> numbers) {
    std::vector<KeyEntry> entries;
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers) entries.push_back({db::IntToKey(n, kWidth), n});
    return entries;
  }
  // Both ends are included: Range(1, 37) holds 37 numbers.
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int n = from; n <= to; ++n) v.push_back(n);
    return v;
  }
};

// On an empty file, Find, Seek and Next all fail. The first insert then makes a one-page tree
// whose root is page 1.
TEST_F(KeyFileTest, EmptyFileFindsNothingAndFirstInsertMakesARoot) {
  KeyFile f;
  db::CreateKeyFile(f, Dos("TOURN.K1"), 10, false);
  std::string key = "abc";
  int32_t record = -5;
  db::FindKey(f, key, record);
  EXPECT_FALSE(db::LastOk);
  db::SeekKey(f, key, record);
  EXPECT_FALSE(db::LastOk);
  db::NextKey(f, record, key);
  EXPECT_FALSE(db::LastOk);
  // A failed NextKey leaves record as it was, so the -5 set above survives.
  EXPECT_EQ(record, -5);
  ASSERT_TRUE(Insert(f, 4, "abc"));
  db::CloseKeyFile(f);
  const auto report = Check("TOURN.K1", 10);
  EXPECT_EQ(report.page_counts, std::vector<int>{1});
  EXPECT_EQ(report.root, 1);
  // The slot size is 36 per key byte plus 329. At key length 10 that is 689 bytes. 36 is also the
  // count a page holds before the split test's 37th insert splits it.
  EXPECT_EQ(report.slot_size, 36 * 10 + 329);
  // TOURN.K1 carries the 702 version word, as the record file tests expect of TOURN names on
  // create.
  EXPECT_EQ(report.version, 702);
  EXPECT_EQ(report.entries, (std::vector<KeyEntry>{{"abc", 4}}));
  // reports() collects engine error reports, and this run must have raised none.
  EXPECT_TRUE(reports().empty());
}

TEST_F(KeyFileTest, ThirtySeventhInsertSplitsIntoOnePlusTwoHalves) {
  // The new entry's position in the full page decides what goes up: each
  // case must leave 1 + 18 + 18 in order.
  struct Case {
    const char* name;
    int new_key;     // inserted into the page of keys 10, 20, ..., 360
  } cases[] = {{"before all", 5}, {"R < 18", 105}, {"R = 18", 185}, {"R = 19", 195}, {"R > 18", 305},
               {"after all", 365}};
  // Each case starts a fresh file with the same 36 keys, so the 37th insert always meets one full
  // page.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyFile f;
    db::CreateKeyFile(f, Dos("SPLIT.K1"), kWidth, false);
    std::vector<int> keys;
    for (int n = 10; n <= 360; n += 10) keys.push_back(n);
    for (int n : keys) ASSERT_TRUE(InsertNumber(f, n));
    // The flush comes first so that the reader, which opens the host file while the engine still
    // holds it, sees the full page.
    db::FlushKeyFile(f);
    EXPECT_EQ(Check("SPLIT.K1").page_counts, std::vector<int>{36});
    // R counts the old keys before the new one. Key 105 follows 10..100, so R = 10. Key 185 gives
    // R = 18, key 195 gives R = 19, and keys 5 and 365 give 0 and 36.
    ASSERT_TRUE(InsertNumber(f, c.new_key));
    db::CloseKeyFile(f);
    keys.push_back(c.new_key);
    const auto report = Check("SPLIT.K1");
    // Whatever R is, the split leaves a root of one entry over two leaves of 18, and 1 + 18 + 18 =
    // 37.
    EXPECT_EQ(report.page_counts, (std::vector<int>{1, 18, 18}));
    EXPECT_EQ(report.entries, Numbers(keys));
  }
}

// Without duplicates, a present key is refused whatever its record. The refused inserts must leave
// the file byte for byte as it was.
TEST_F(KeyFileTest, PresentKeyIsRefusedWithoutDuplicates) {
  KeyFile f;
  Build(f, "NODUP.K1", 1, 50);
  // The comma operator flushes first, so the captured bytes are the engine's full state before the
  // refused inserts.
  const auto before = (db::FlushKeyFile(f), Bytes("NODUP.K1"));
  EXPECT_FALSE(InsertNumber(f, 20));
  EXPECT_FALSE(Insert(f, 99, db::IntToKey(20, kWidth))) << "same key, other record";
  db::CloseKeyFile(f);
  EXPECT_EQ(Bytes("NODUP.K1"), before);
}

TEST_F(KeyFileTest, DuplicatesTakeAnotherRecordButNotTheSamePair) {
  KeyFile f;
  // Duplicates are allowed at key length 5. A key may carry several records, but each (key,
  // record) pair may appear only once.
  db::CreateKeyFile(f, Dos("DUP.K1"), 5, true);
  EXPECT_TRUE(Insert(f, 7, "SMITH"));
  EXPECT_TRUE(Insert(f, 3, "SMITH"));
  EXPECT_FALSE(Insert(f, 7, "SMITH"));
  EXPECT_TRUE(Insert(f, 1, "JONES"));
  std::string key = "SMITH";
  int32_t record = 0;
  db::FindKey(f, key, record);
  EXPECT_FALSE(db::LastOk) << "a find never matches with duplicates";
  db::SeekKey(f, key, record);
  ASSERT_TRUE(db::LastOk);
  // Seek lands on the first SMITH entry. Equal keys are ordered by record, so 3 comes before 7
  // although 7 was inserted first.
  EXPECT_EQ(record, 3);
  EXPECT_EQ(key, "SMITH");
  db::NextKey(f, record, key);
  ASSERT_TRUE(db::LastOk);
  EXPECT_EQ(record, 7);
  db::NextKey(f, record, key);
  // SMITH 7 is the last entry, so the step after it fails.
  EXPECT_FALSE(db::LastOk);
  db::CloseKeyFile(f);
  EXPECT_EQ(Check("DUP.K1", 5, true).entries, (std::vector<KeyEntry>{{"JONES", 1}, {"SMITH", 3}, {"SMITH", 7}}));
}

TEST_F(KeyFileTest, SeekFindsTheFirstEntryNotSmaller) {
  KeyFile f;
  db::CreateKeyFile(f, Dos("SEEK.K1"), 8, false);
  // The list includes the empty key and a single FF byte. Record numbers 1..7 follow key order,
  // with FF last because bytes compare unsigned.
  const std::vector<std::string> keys = {"", "A", "AB", "ABC", "B", "BA", std::string("\xFF", 1)};
  for (size_t i = 0; i < keys.size(); ++i) ASSERT_TRUE(Insert(f, int32_t(i + 1), keys[i]));
  struct Case {
    std::string sought;
    bool found;
    std::string key;
    int32_t record;
  } cases[] = {{"", true, "", 1},      {"AA", true, "AB", 3},  {"AB", true, "AB", 3},   {"ABCD", true, "B", 5},
               {"B\x01", true, "BA", 6}, {"C", true, "\xFF", 7}, {std::string("\xFF\x00", 2), false, "", 0}};
  // Seek gives the first entry not smaller than the sought key, and a key sorts before its own
  // extensions. AA gives AB, and ABCD gives B because ABC < ABCD. FF 00 is past the last key FF,
  // so that seek fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sought);
    std::string key = c.sought;
    int32_t record = 0;
    db::SeekKey(f, key, record);
    EXPECT_EQ(db::LastOk, c.found);
    // For a failed seek, key and record are not checked.
    if (!c.found) continue;
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(record, c.record);
  }
  db::CloseKeyFile(f);
}

TEST_F(KeyFileTest, LongKeysAreCutToTheKeyLength) {
  KeyFile f;
  db::CreateKeyFile(f, Dos("CUT.K1"), 24, false);
  std::string key(30, 'k');
  // The differing byte sits at index 25, beyond the 24 bytes kept, so it is cut away and the
  // stored key is 24 k's.
  key[25] = 'x';
  db::InsertKey(f, 12, key);
  ASSERT_TRUE(db::LastOk);
  EXPECT_EQ(key, std::string(24, 'k')) << "the caller's text comes back cut";
  std::string other(30, 'k');
  int32_t record = 0;
  // The sought key is cut to 24 bytes as well, so 30 k's find the entry and the string comes back
  // 24 long.
  db::FindKey(f, other, record);
  EXPECT_TRUE(db::LastOk);
  EXPECT_EQ(record, 12);
  EXPECT_EQ(other.size(), 24u);
  db::FlushKeyFile(f);
  EXPECT_EQ(Check("CUT.K1", 24).entries, (std::vector<KeyEntry>{{std::string(24, 'k'), 12}}));
  std::string third(35, 'k');
  record = 0;
  // Record 0 with a 35-byte key still matches: the key is cut before matching, and the entry's
  // record, 12, is written back.
  db::RemoveKey(f, record, third);
  EXPECT_TRUE(db::LastOk);
  EXPECT_EQ(record, 12);
  db::CloseKeyFile(f);
  EXPECT_TRUE(Check("CUT.K1", 24).entries.empty());
}

TEST_F(KeyFileTest, UnderfullPageBorrowsFromASiblingOfNineteen) {
  // Keys 1..37 make a root (19) over 1..18 and 20..37.
  struct Case {
    const char* name;
    int grow;    // added to the sibling
    int remove;  // taken from the underfull side
  } cases[] = {{"right sibling", 38, 5}, {"left sibling", 0, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyFile f;
    // Keys 1..37 make a root holding 19 over leaves 1..18 and 20..37.
    Build(f, "BORROW.K1", 1, 37);
    // Grow 38 joins the right leaf, making 18 and 19. Grow 0 sorts before 1 and joins the left
    // leaf, making 19 and 18.
    ASSERT_TRUE(InsertNumber(f, c.grow));
    db::FlushKeyFile(f);
    EXPECT_EQ(Check("BORROW.K1").page_counts, (std::vector<int>{1, c.grow ? 18 : 19, c.grow ? 19 : 18}));
    // The removal leaves its leaf with 17. Its sibling of 19 can spare one, so an entry moves
    // through the root and both leaves end at 18 with no merge.
    ASSERT_TRUE(RemoveNumber(f, c.remove));
    db::CloseKeyFile(f);
    std::vector<int> keys = Range(1, 37);
    keys.push_back(c.grow);
    keys.erase(std::find(keys.begin(), keys.end(), c.remove));
    const auto report = Check("BORROW.K1");
    EXPECT_EQ(report.page_counts, (std::vector<int>{1, 18, 18}));
    EXPECT_EQ(report.entries, Numbers(keys));
  }
}

TEST_F(KeyFileTest, MergeWithEighteenMakesTheRootLoseALevel) {
  struct Case {
    const char* name;
    int remove;
  } cases[] = {{"from the left child", 3}, {"from the right child", 30}, {"the root's entry", 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyFile f;
    Build(f, "MERGE.K1", 1, 37);
    db::FlushKeyFile(f);
    // The root's page number is taken before the removal so it can be looked for on the free list
    // afterwards.
    const int32_t old_root = Check("MERGE.K1").root;
    // Both leaves hold 18 and neither can lend. Removing any entry, the root's included, merges
    // the leaves and the root's entry into one page of 36, and the tree drops to one level.
    ASSERT_TRUE(RemoveNumber(f, c.remove));
    db::CloseKeyFile(f);
    std::vector<int> keys = Range(1, 37);
    keys.erase(std::find(keys.begin(), keys.end(), c.remove));
    const auto report = Check("MERGE.K1");
    EXPECT_EQ(report.page_counts, std::vector<int>{36});
    EXPECT_EQ(report.height, 1);
    EXPECT_EQ(report.entries, Numbers(keys));
    ASSERT_EQ(report.free_pages.size(), 2u) << "the old root and the merged-away page";
    EXPECT_NE(std::find(report.free_pages.begin(), report.free_pages.end(), old_root), report.free_pages.end());
  }
}

TEST_F(KeyFileTest, InnerEntryIsReplacedByItsPredecessorFromTheLeft) {
  // Three levels; removing inner entries must keep the order everywhere.
  KeyFile f;
  // 2000 keys of 3 bytes are asserted below to make three levels.
  Build(f, "INNER.K1", 1, 2000);
  db::FlushKeyFile(f);
  auto report = Check("INNER.K1");
  ASSERT_EQ(report.height, 3);
  std::vector<int> keys = Range(1, 2000);
  // More than 50 entries sit above the leaves, so many inner removals are exercised.
  ASSERT_GT(report.inner_entries.size(), 50u);
  std::vector<int> inner;
  // Records equal their numbers, so each inner entry's record is the number to remove.
  for (const KeyEntry& e : report.inner_entries) inner.push_back(e.record);
  // Earlier removals can move entries or reshape the tree. Still, each number stays in the file
  // until it is removed, so every removal must succeed.
  for (int n : inner) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(RemoveNumber(f, n));
    keys.erase(std::find(keys.begin(), keys.end(), n));
  }
  db::CloseKeyFile(f);
  report = Check("INNER.K1");
  EXPECT_EQ(report.entries, Numbers(keys));
}

}  // namespace
}  // namespace engine_test
