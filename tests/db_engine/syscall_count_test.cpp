// The engine's transfers counted in the kernel's per-process syscall
// counters (/proc/self/io): one positioned call per slot, and none for a
// page already in the cache.
#include <fstream>
#include <sstream>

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

}  // namespace
}  // namespace engine_test
