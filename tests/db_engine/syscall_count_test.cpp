// The engine's transfers counted in the kernel's per-process syscall
// counters (/proc/self/io): one positioned call per slot, and none for a
// page already in the cache.
#include <fstream>
#include <memory>
#include <vector>

#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/record_file.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

struct IoCalls {
  long reads = 0;
  long writes = 0;
};

IoCalls Calls() {
  std::ifstream in("/proc/self/io");
  IoCalls calls;
  std::string name;
  long value;
  while (in >> name >> value) {
    if (name == "syscr:") calls.reads = value;
    if (name == "syscw:") calls.writes = value;
  }
  return calls;
}

class SyscallCountTest : public EngineTest {
 protected:
  // Reading the counters costs read calls of its own.
  SyscallCountTest() {
    const IoCalls first = Calls();
    own_reads = Calls().reads - first.reads;
  }
  long own_reads = 0;
};

TEST_F(SyscallCountTest, EachSlotTransferIsOneCall) {
  db::RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 330);
  std::string record(330, '\0');
  IoCalls before = Calls();
  for (int i = 0; i < 100; ++i) db::AddRecord(f, record.data());
  IoCalls after = Calls();
  EXPECT_EQ(after.writes - before.writes, 100);
  EXPECT_EQ(after.reads - before.reads, own_reads);
  before = Calls();
  for (int n = 1; n <= 100; ++n) db::ReadRecord(f, n, record.data());
  after = Calls();
  EXPECT_EQ(after.reads - before.reads, 100 + own_reads);
  EXPECT_EQ(after.writes, before.writes);
  db::CloseRecordFile(f);
}

TEST_F(SyscallCountTest, CachedPagesCostNoCalls) {
  db::KeyFile f;
  db::CreateKeyFile(f, Dos("TOURN.K1"), 3, false);
  for (int n = 1; n <= 200; ++n) {  // 11 pages: all fit in the cache
    std::string key = db::IntToKey(n, 3);
    db::InsertKey(f, n, key);
  }
  const IoCalls before = Calls();
  for (int round = 0; round < 3; ++round)
    for (int n = 1; n <= 200; ++n) {
      std::string key = db::IntToKey(n, 3);
      int32_t record = 0;
      db::FindKey(f, key, record);
      ASSERT_EQ(record, n);
    }
  const IoCalls after = Calls();
  EXPECT_EQ(after.reads - before.reads, own_reads);
  EXPECT_EQ(after.writes, before.writes);
  db::CloseKeyFile(f);
}

TEST_F(SyscallCountTest, CacheReusesTheLeastRecentlyUsedBuffer) {
  // 33 one-page key files: a find in file i reads its root page once, in
  // one positioned read (a mapped view would read it with none).
  db::PositionedKeyPages = true;
  constexpr int kFiles = 33;
  std::vector<std::unique_ptr<db::KeyFile>> files;
  for (int i = 0; i < kFiles; ++i) {
    files.push_back(std::make_unique<db::KeyFile>());
    const std::string name = "F" + std::to_string(i) + ".K1";
    db::CreateKeyFile(*files.back(), Dos(name), 3, false);
    std::string key = db::IntToKey(i, 3);
    db::InsertKey(*files.back(), i + 1, key);
    db::CloseKeyFile(*files.back());
    db::OpenKeyFile(*files.back(), Dos(name), 3, false);
  }
  // Page reads of finds in the files numbered from..to.
  auto reads = [&](int from, int to) {
    const IoCalls before = Calls();
    for (int i = from; i <= to; ++i) {
      std::string key = db::IntToKey(i, 3);
      int32_t record = 0;
      db::FindKey(*files[size_t(i)], key, record);
      EXPECT_EQ(record, i + 1);
    }
    return Calls().reads - before.reads - own_reads;
  };
  EXPECT_EQ(reads(0, 31), 32);
  EXPECT_EQ(reads(32, 32), 1) << "takes the buffer of file 0";
  EXPECT_EQ(reads(1, 31), 0);
  EXPECT_EQ(reads(0, 0), 1) << "takes the buffer of file 32, the least recently used";
  EXPECT_EQ(reads(32, 32), 1);
  EXPECT_EQ(reads(2, 31), 0);
  for (auto& f : files) db::CloseKeyFile(*f);
}

// Finds across a tree of 400 pages in random order: nearly every find misses
// the cache. Positioned, each miss is a read call; through the view none is.
TEST_F(SyscallCountTest, MappedPagesCostNoCalls) {
  constexpr int kKeys = 7200;  // 400 half-full leaves
  for (const bool positioned : {true, false}) {
    SCOPED_TRACE(positioned ? "positioned" : "mapped");
    db::ResetEngineState();
    db::PositionedKeyPages = positioned;
    const std::string name = positioned ? "POS.K1" : "MAP.K1";
    db::KeyFile f;
    db::CreateKeyFile(f, Dos(name), 3, false);
    for (int n = 1; n <= kKeys; ++n) {
      std::string key = db::IntToKey(n, 3);
      db::InsertKey(f, n, key);
    }
    db::CloseKeyFile(f);
    db::OpenKeyFile(f, Dos(name), 3, false);
    const IoCalls before = Calls();
    for (int i = 0; i < kKeys; ++i) {
      const int n = 1 + int(uint32_t(i) * 2654435761u % kKeys);
      std::string key = db::IntToKey(n, 3);
      int32_t record = 0;
      db::FindKey(f, key, record);
      ASSERT_EQ(record, n);
    }
    const IoCalls after = Calls();
    if (positioned)
      EXPECT_GT(after.reads - before.reads - own_reads, kKeys / 2);
    else
      EXPECT_EQ(after.reads - before.reads, own_reads);
    EXPECT_EQ(after.writes, before.writes);
    db::CloseKeyFile(f);
  }
}

}  // namespace
}  // namespace engine_test
