// The bottom-up build of a key file from sorted entries, checked by the
// independent reader: a sound tree holding exactly the entries, every page
// full but the root and the last two of each level (which share their rest
// evenly), no free page, and a file of exactly the predicted size. Sizes
// around each level's edge, up to four levels.
#include <filesystem>

#include "common/key_file_reader.h"
#include "db/engine/key_bulk_load.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

using testing_support::KeyEntry;

class KeyBulkLoadTest : public EngineTest {};

// Entry i of a sorted run: with duplicates every key appears three times,
// for ascending records (a key length of 0 makes every key the same).
KeyEntry SortedEntry(int64_t i, int key_length, bool dups) {
  const int64_t key = dups ? i / 3 : i;
  std::string text = key_length == 0 ? "" : db::IntToKey(int32_t(key), std::min(key_length, 4));
  text.resize(size_t(key_length), '\x7F');
  return {text, int32_t(1 + i)};
}

// Page sizes a level should have: 36 each, the last two sharing the rest.
std::vector<int> ExpectedLevel(int64_t items, int64_t pages) {
  std::vector<int> sizes(size_t(pages), 36);
  if (pages == 1) return {int(items)};
  const int64_t rest = items - (pages - 1) - 36 * (pages - 2);
  sizes[size_t(pages - 2)] = int(rest / 2);
  sizes[size_t(pages - 1)] = int(rest - rest / 2);
  return sizes;
}

std::vector<int> ExpectedPageCounts(int64_t count) {
  std::vector<std::vector<int>> levels;
  for (int64_t items = count; items > 0;) {
    const int64_t pages = (items + 37) / 37;
    levels.push_back(ExpectedLevel(items, pages));
    items = pages - 1;
  }
  std::vector<int> counts;  // root first, as the reader lists them
  for (auto level = levels.rbegin(); level != levels.rend(); ++level) counts.insert(counts.end(), level->begin(), level->end());
  return counts;
}

TEST_F(KeyBulkLoadTest, BuildsTheSmallestSoundTree) {
  const struct Case {
    int64_t count;
    int key_length;
    bool dups;
    int height;
  } cases[] = {
      {0, 3, false, 0},     {1, 3, false, 1},     {36, 3, false, 1},     {37, 3, false, 2},
      {72, 3, false, 2},    {73, 3, false, 2},    {110, 0, true, 2},     {1368, 40, false, 2},
      {1369, 40, false, 3}, {5000, 24, true, 3},  {50652, 3, false, 3},  {50653, 3, false, 4},
      {60000, 5, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("entries " + std::to_string(c.count) + ", key length " + std::to_string(c.key_length));
    db::ResetEngineState();
    const std::string name = "LOAD" + std::to_string(c.count) + ".K1";
    {
      db::KeyFile f;
      db::CreateKeyFile(f, Dos(name), c.key_length, c.dups);
      db::LoadSortedKeys(f, c.count, [&c](int64_t i, db::PageEntry& e) {
        const KeyEntry entry = SortedEntry(i, c.key_length, c.dups);
        e.record = entry.record;
        e.length = uint8_t(entry.key.size());
        std::copy(entry.key.begin(), entry.key.end(), e.key);
      });
      ASSERT_TRUE(db::LastOk);
      db::CloseKeyFile(f);
    }
    ASSERT_TRUE(reports().empty());
    const auto report = testing_support::ReadKeyFile(Host(name), c.key_length, c.dups);
    ASSERT_TRUE(report.sound()) << report.Describe();
    ASSERT_EQ(report.entries.size(), size_t(c.count));
    for (int64_t i = 0; i < c.count; ++i) ASSERT_EQ(report.entries[size_t(i)], SortedEntry(i, c.key_length, c.dups)) << i;
    EXPECT_EQ(report.height, c.height);
    EXPECT_EQ(report.free_count, 0);
    EXPECT_EQ(report.free_head, -1);
    EXPECT_EQ(report.page_counts, ExpectedPageCounts(c.count));
    EXPECT_EQ(int64_t(report.tree_pages), db::LoadedPageCount(c.count));
    EXPECT_EQ(int64_t(std::filesystem::file_size(Host(name))),
              (1 + db::LoadedPageCount(c.count)) * db::PageSize(c.key_length));
  }
}

// The loaded tree is an ordinary key file: searches find every entry, and
// inserts and removes keep it sound.
TEST_F(KeyBulkLoadTest, LoadedFileTakesFurtherChanges) {
  constexpr int64_t kCount = 3000;
  db::KeyFile f;
  db::CreateKeyFile(f, Dos("MORE.K1"), 3, false);
  db::LoadSortedKeys(f, kCount, [](int64_t i, db::PageEntry& e) {
    const std::string key = db::IntToKey(int32_t(2 * i), 3);
    e.record = int32_t(i + 1);
    e.length = 3;
    std::copy(key.begin(), key.end(), e.key);
  });
  for (int64_t i = 0; i < kCount; ++i) {
    std::string key = db::IntToKey(int32_t(2 * i), 3);
    int32_t record = 0;
    db::FindKey(f, key, record);
    ASSERT_TRUE(db::LastOk) << i;
    ASSERT_EQ(record, i + 1);
  }
  for (int64_t i = 0; i < kCount; i += 2) {
    std::string odd = db::IntToKey(int32_t(2 * i + 1), 3);
    db::InsertKey(f, int32_t(kCount + i), odd);
    ASSERT_TRUE(db::LastOk);
    std::string even = db::IntToKey(int32_t(2 * i), 3);
    int32_t record = 0;
    db::RemoveKey(f, record, even);
    ASSERT_TRUE(db::LastOk);
  }
  db::CloseKeyFile(f);
  const auto report = testing_support::ReadKeyFile(Host("MORE.K1"), 3, false);
  ASSERT_TRUE(report.sound()) << report.Describe();
  EXPECT_EQ(report.entries.size(), size_t(kCount));
  EXPECT_TRUE(reports().empty());
}

}  // namespace
}  // namespace engine_test
