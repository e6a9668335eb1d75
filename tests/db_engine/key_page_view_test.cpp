// Key pages moved through a mapped view of the key file against positioned
// reads and writes, and against a view the system refuses: the same bytes
// must be in the file after every operation, flush and close, whichever way
// the pages went.
#include <sys/mount.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "common/key_file_reader.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/record_file.h"
#include "engine_fixture.h"
#include "platform/posix/test_support.h"

namespace engine_test {
namespace {

enum class PagePath { kPositioned, kMapped, kRefused };

const char* Describe(PagePath path) {
  switch (path) {
    case PagePath::kPositioned: return "positioned";
    case PagePath::kMapped: return "mapped";
    case PagePath::kRefused: return "view refused";
  }
  return "";
}

struct Script {
  const char* what;
  int key_length;
  bool dups;
  bool flush_each_change;
  int inserts;
  int removes;
  int every;   // operations between two looks at the file's bytes
};

// A digest of a host file's bytes, read in one call.
size_t Digest(const std::string& host) {
  std::string bytes(std::filesystem::file_size(host), '\0');
  FILE* in = std::fopen(host.c_str(), "rb");
  EXPECT_NE(in, nullptr);
  if (in == nullptr) return 0;
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), in), bytes.size());
  std::fclose(in);
  return std::hash<std::string>()(bytes);
}

class KeyPageViewTest : public EngineTest {
 protected:
  ~KeyPageViewTest() override { platform::posix::RefuseMappings(false); }

  static void UsePath(PagePath path) {
    db::PositionedKeyPages = path == PagePath::kPositioned;
    platform::posix::RefuseMappings(path == PagePath::kRefused);
  }

  static std::string RandomKey(std::mt19937& rng, int length) {
    std::string key(size_t(length), '\0');
    for (char& c : key) c = char(rng() % 7 + 'A');
    return key;
  }

  // Runs the script on a fresh key file and returns a digest of the file's
  // bytes at each look: every `every` operations, after the mid-way flush,
  // after an open of a data file (which writes back the whole cache) and
  // after the close.
  std::vector<size_t> Play(const Script& s, PagePath path) {
    db::ResetEngineState();
    UsePath(path);
    db::FlushKeysEachChange = s.flush_each_change;
    std::vector<size_t> looks;
    auto look = [&] { looks.push_back(Digest(Host("PAGES.K1"))); };
    std::mt19937 rng(uint32_t(s.key_length));
    std::vector<std::pair<std::string, int32_t>> kept;
    db::KeyFile f;
    db::CreateKeyFile(f, Dos("PAGES.K1"), s.key_length, s.dups);
    for (int i = 1; i <= s.inserts; ++i) {
      std::string key = RandomKey(rng, s.key_length);
      db::InsertKey(f, i, key);
      if (db::LastOk) kept.emplace_back(key, i);
      if (i % s.every == 0) look();
    }
    db::FlushKeyFile(f);
    look();
    std::shuffle(kept.begin(), kept.end(), rng);
    for (int i = 0; i < s.removes && size_t(i) < kept.size(); ++i) {
      int32_t record = kept[size_t(i)].second;
      db::RemoveKey(f, record, kept[size_t(i)].first);
      EXPECT_TRUE(db::LastOk);
      if (i % s.every == 0) look();
    }
    db::RecordFile data;
    db::CreateRecordFile(data, Dos("OTHER.DAT"), 40);
    db::CloseRecordFile(data);
    look();
    switch (path) {
      case PagePath::kPositioned: EXPECT_EQ(f.page_view.slots, 0); break;
      case PagePath::kMapped: EXPECT_GT(f.page_view.slots, f.file.SlotCount / 2) << "the view follows the file"; break;
      case PagePath::kRefused: EXPECT_TRUE(f.page_view.refused); break;
    }
    db::CloseKeyFile(f);
    look();
    const auto report = testing_support::ReadKeyFile(Host("PAGES.K1"), s.key_length, s.dups);
    EXPECT_TRUE(report.sound()) << report.Describe();
    EXPECT_EQ(report.entries.size(), kept.size() - size_t(std::min<int>(s.removes, int(kept.size()))));
    EXPECT_TRUE(reports().empty());
    return looks;
  }
};

TEST_F(KeyPageViewTest, EveryPathLeavesTheSameBytesAtEveryStep) {
  const Script scripts[] = {
      {"3-byte keys, the cache overflowing", 3, false, false, 6000, 3000, 7},
      {"24-byte duplicates, each change flushed", 24, true, true, 1200, 800, 1},
      // About 1,000 leaves under three levels, 1.8 MB: the view is made
      // again many times as the file grows.
      {"40-byte keys, three levels", 40, false, false, 25000, 20000, 500},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.what);
    const std::vector<size_t> positioned = Play(s, PagePath::kPositioned);
    for (const PagePath path : {PagePath::kMapped, PagePath::kRefused}) {
      SCOPED_TRACE(Describe(path));
      const std::vector<size_t> other = Play(s, path);
      ASSERT_EQ(other.size(), positioned.size());
      for (size_t i = 0; i < other.size(); ++i) ASSERT_EQ(other[i], positioned[i]) << "look " << i;
    }
  }
}

// A key file filling a small file system: the write that finds no room is
// error 101 on every path, reported once, and never a crash (a page written
// through the view into a hole the file system cannot fill would be one).
class FullKeyDiskTest : public KeyPageViewTest {
 protected:
  void SetUp() override {
    mounted_ = mount("tmpfs", drives_.Host('D').c_str(), "tmpfs", 0, "size=256k") == 0;
    if (!mounted_) GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  void TearDown() override {
    if (mounted_) umount(drives_.Host('D').c_str());
  }
  testing_support::TempDrives drives_{"D"};
  bool mounted_ = false;
};

TEST_F(FullKeyDiskTest, NoRoomIsAWriteErrorOnEveryPath) {
  for (const PagePath path : {PagePath::kPositioned, PagePath::kMapped, PagePath::kRefused}) {
    SCOPED_TRACE(Describe(path));
    db::ResetEngineState();
    UsePath(path);
    const size_t before = reports().size();
    std::mt19937 rng(40);
    {
      db::KeyFile f;
      db::CreateKeyFile(f, "D:\\FULL.K1", 40, false);
      ASSERT_TRUE(db::LastOk);
      for (int i = 1; i <= 100000 && !db::FatalError; ++i) {
        std::string key = RandomKey(rng, 40);
        db::InsertKey(f, i, key);
      }
    }
    ASSERT_EQ(reports().size(), before + 1);
    EXPECT_EQ(reports().back().code, db::kWriteFailed);
    EXPECT_EQ(reports().back().file_name, "D:\\FULL.K1");
    std::filesystem::remove(drives_.Host('D', "FULL.K1"));
  }
}

// A page written beyond the end of the file, then the view made over the gap
// before it, then the file system filled up by another file: a page written
// later into that gap through the view must find its space already taken
// (a hole there would have no room, and the write no way to fail but a
// crash).
TEST_F(FullKeyDiskTest, PageWrittenThroughTheViewNeverLandsInAHole) {
  db::KeyFile f;
  db::CreateKeyFile(f, "D:\\GAP.K1", 40, false);
  db::Page page;
  page.count = 1;
  page.at(1).record = 77;
  ASSERT_TRUE(db::StorePage(f, 20, page));
  ASSERT_TRUE(db::LoadPage(f, 20, page));
  ASSERT_GT(f.page_view.slots, 20) << "the view covers the gap";
  {
    FILE* filler = std::fopen(drives_.Host('D', "FILLER").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  page.at(1).record = 78;
  for (int32_t n = 1; n < 20; ++n) ASSERT_TRUE(db::StorePage(f, n, page)) << n;
  db::CloseKeyFile(f);
  EXPECT_TRUE(reports().empty());
  const std::string bytes = testing_support::TempDrives::ReadFile(drives_.Host('D', "GAP.K1"));
  const size_t page_size = size_t(db::PageSize(40));
  ASSERT_EQ(bytes.size(), 21 * page_size);
  for (int32_t n = 1; n <= 20; ++n) EXPECT_EQ(Int32At(bytes, size_t(n) * page_size + 5), n == 20 ? 77 : 78) << n;
}

}  // namespace
}  // namespace engine_test
