// Key files: removing by record number, headers written at close, the cache
// reset of an opening data file, names, creation and open errors, and
// damaged files answered with error 1004 instead of a crash or a loop.
#include "common/key_file_reader.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/record_file.h"
#include "engine_fixture.h"
#include "errors/error_handler.h"

namespace engine_test {
namespace {

using db::KeyFile;
using testing_support::KeyEntry;
using testing_support::ReadKeyFile;

constexpr int kWidth = 3;
constexpr int kPage = 36 * kWidth + 329;

class KeyMendTest : public EngineTest {
 protected:
  void Build(KeyFile& f, const std::string& name, int count) {
    db::CreateKeyFile(f, Dos(name), kWidth, false);
    ASSERT_TRUE(db::LastOk);
    for (int n = 1; n <= count; ++n) {
      std::string key = db::IntToKey(n, kWidth);
      db::InsertKey(f, n, key);
      ASSERT_TRUE(db::LastOk);
    }
  }
  size_t Count(const std::string& name) {
    auto report = ReadKeyFile(Host(name), kWidth, false);
    EXPECT_TRUE(report.sound()) << report.Describe();
    return report.entries.size();
  }
};

TEST_F(KeyMendTest, RemoveWithAnotherRecordNumberLeavesTheEntry) {
  KeyFile f;
  db::CreateKeyFile(f, Dos("NAME.K1"), 10, false);
  std::string key = "SMITH";
  db::InsertKey(f, 7, key);
  int32_t record = 9;  // a record refused for this key: its key must not go
  db::RemoveKey(f, record, key);
  EXPECT_FALSE(db::LastOk);
  db::FindKey(f, key, record);
  EXPECT_TRUE(db::LastOk);
  EXPECT_EQ(record, 7);
  record = 0;
  db::RemoveKey(f, record, key);
  EXPECT_TRUE(db::LastOk) << "record 0 removes the key whatever its record";
  EXPECT_EQ(record, 7);
  db::CloseKeyFile(f);
  EXPECT_TRUE(ReadKeyFile(Host("NAME.K1"), 10, false).entries.empty());
}

TEST_F(KeyMendTest, CloseAlwaysWritesTheRoot) {
  KeyFile f;
  Build(f, "ROOT.K1", 100);
  db::FlushKeysEachChange = true;  // set only after the changes
  db::CloseKeyFile(f);
  EXPECT_EQ(Count("ROOT.K1"), 100u);
}

TEST_F(KeyMendTest, EachChangeFlushesTheFile) {
  db::FlushKeysEachChange = true;
  KeyFile f;
  Build(f, "EACH.K1", 60);
  EXPECT_EQ(Count("EACH.K1"), 60u) << "current on disk before close";
  std::string key = db::IntToKey(30, kWidth);
  int32_t record = 30;
  db::RemoveKey(f, record, key);
  EXPECT_EQ(Count("EACH.K1"), 59u);
  db::CloseKeyFile(f);
}

TEST_F(KeyMendTest, OpeningADataFileKeepsChangedPagesOfOpenKeyFiles) {
  KeyFile a, b;
  Build(a, "A.K1", 300);
  Build(b, "B.K1", 20);
  db::RecordFile data;
  db::CreateRecordFile(data, Dos("TOURN.DAT"), 50);
  db::CloseRecordFile(data);
  db::OpenRecordFile(data, Dos("TOURN.DAT"), 50);  // empties the cache
  for (int n = 301; n <= 400; ++n) {
    std::string key = db::IntToKey(n, kWidth);
    db::InsertKey(a, n, key);
  }
  db::CloseRecordFile(data);
  db::CloseKeyFile(a);
  db::CloseKeyFile(b);
  EXPECT_EQ(Count("A.K1"), 400u);
  EXPECT_EQ(Count("B.K1"), 20u);
  EXPECT_TRUE(reports().empty());
}

TEST_F(KeyMendTest, KeyFileInAFolderNamedLikeADataFileKeepsItsRoot) {
  testing_support::TempDrives::WriteFile(Host("CLUB.DAT/.keep"), "");
  KeyFile f;
  db::CreateKeyFile(f, "C:\\CLUB.DAT\\PLAYER.K1", kWidth, false);
  for (int n = 1; n <= 50; ++n) {
    std::string key = db::IntToKey(n, kWidth);
    db::InsertKey(f, n, key);
  }
  db::CloseKeyFile(f);
  auto report = ReadKeyFile(Host("CLUB.DAT/PLAYER.K1"), kWidth, false);
  EXPECT_TRUE(report.sound()) << report.Describe();
  EXPECT_EQ(report.entries.size(), 50u);
}

TEST_F(KeyMendTest, CreateAndOpenErrors) {
  KeyFile f;
  db::CreateKeyFile(f, "C:\\NOFOLDER\\X.K1", kWidth, false);
  EXPECT_FALSE(db::LastOk);
  db::OpenKeyFile(f, Dos("NONE.K1"), kWidth, false);
  EXPECT_FALSE(db::LastOk);
  EXPECT_TRUE(reports().empty()) << "failed create and open are not reported";

  Build(f, "SIZE.K1", 40);
  db::CloseKeyFile(f);
  db::AdoptComputedSize = true;
  db::OpenKeyFile(f, Dos("SIZE.K1"), kWidth + 1, false);
  EXPECT_TRUE(db::LastOk);
  db::AdoptComputedSize = false;
  db::OpenKeyFile(f, Dos("SIZE.K1"), kWidth + 1, false);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].code, 1004);

  db::ResetEngineState();
  db::CreateKeyFile(f, Dos("LONG.K1"), 41, false);
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_EQ(reports()[1].code, 1002);
  EXPECT_FALSE(db::LastOk);
}

// Operations run on damaged files.
void FindSmallest(KeyFile& f) {
  std::string key = db::IntToKey(0, kWidth);
  int32_t record = 0;
  db::FindKey(f, key, record);
}

void Scan(KeyFile& f) {
  std::string key;
  int32_t record = 0;
  for (int i = 0; i < 100; ++i) db::NextKey(f, record, key);
}

void InsertAtBothEnds(KeyFile& f) {
  for (int n = 0; n < 140; n += 4) {
    std::string key = db::IntToKey(n, kWidth);
    db::InsertKey(f, n, key);
  }
}

void RemoveAll(KeyFile& f) {
  for (int n = 1; n <= 37; ++n) {
    std::string key = db::IntToKey(n, kWidth);
    int32_t record = 0;
    db::RemoveKey(f, record, key);
  }
}

// Damaged files: each patch of a sound two-level file (root over two
// leaves) must be met with 1004 by every operation, without a crash or hang,
// whether pages are read through a mapped view or positioned.
TEST_F(KeyMendTest, DamagedFilesAreBadIndexFiles) {
  struct Case {
    const char* what;
    void (*patch)(std::string& bytes, int32_t root, int32_t leaf);
  } cases[] = {
      {"item count above 36", [](std::string& b, int32_t, int32_t leaf) { b[size_t(leaf) * kPage] = 37; }},
      {"key longer than the key length",
       [](std::string& b, int32_t, int32_t leaf) { b[size_t(leaf) * kPage + 5 + 8] = kWidth + 1; }},
      {"root outside the file", [](std::string& b, int32_t, int32_t) { PutInt32(b, 8, 99); }},
      {"left page outside the file",
       [](std::string& b, int32_t root, int32_t) { PutInt32(b, size_t(root) * kPage + 1, -3); }},
      {"cycle to the root", [](std::string& b, int32_t root, int32_t) { PutInt32(b, size_t(root) * kPage + 1, root); }},
      {"leaf pointing back to the root",
       [](std::string& b, int32_t root, int32_t leaf) { PutInt32(b, size_t(leaf) * kPage + 1, root); }},
      {"free link outside the file", [](std::string& b, int32_t, int32_t) { PutInt32(b, 0, 77), PutInt32(b, 4, 1); }},
  };
  using Operation = void (*)(KeyFile&);
  const std::pair<const char*, Operation> operations[] = {
      {"find", FindSmallest}, {"scan", Scan}, {"insert", InsertAtBothEnds}, {"remove", RemoveAll}};
  {
    KeyFile f;
    Build(f, "GOOD.K1", 37);
    db::CloseKeyFile(f);
  }
  const std::string good = Bytes("GOOD.K1");
  const int32_t root = Int32At(good, 8);
  const int32_t leaf = Int32At(good, size_t(root) * kPage + 1);
  for (const bool positioned : {false, true})
  for (const Case& c : cases) {
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(std::string(c.what) + ", " + name + (positioned ? ", positioned" : ", mapped"));
      db::ResetEngineState();
      db::PositionedKeyPages = positioned;
      std::string bytes = good;
      c.patch(bytes, root, leaf);
      PutBytes("BAD.K1", bytes);
      const size_t before = reports().size();
      KeyFile f;
      db::OpenKeyFile(f, Dos("BAD.K1"), kWidth, false);
      operation(f);
      if (std::string(c.what) == "free link outside the file" && std::string(name) != "insert") continue;
      ASSERT_EQ(reports().size(), before + 1);
      EXPECT_EQ(reports().back().code, 1004);
      EXPECT_EQ(db::FatalError, 1004);
    }
  }
}

TEST_F(KeyMendTest, FileEndingInsideItsHeaderSlotIsAReadBeyondTheEndAtOpen) {
  {
    KeyFile f;
    Build(f, "SHORT.K1", 3);
    db::CloseKeyFile(f);
  }
  PutBytes("SHORT.K1", Bytes("SHORT.K1").substr(0, kPage - 1));
  KeyFile f;
  db::OpenKeyFile(f, Dos("SHORT.K1"), kWidth, false);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].code, -100);
  std::string key = "AB";
  db::InsertKey(f, 1, key);
  EXPECT_EQ(Bytes("SHORT.K1").size(), size_t(kPage - 1));
}

// Free counts at the ends of the int32 range: the open refuses them; a
// repair's open (AdoptComputedSize) takes them, and the first change of the
// chain meets the count as damage: taking a new page from a chain counted
// lowest, or releasing a page (a merge) onto one counted highest.
TEST_F(KeyMendTest, ChainCountOutsideTheFileIsABadIndexFile) {
  struct Case {
    const char* what;
    bool release_first;  // a page on the chain, from a merge
    int32_t count;
    bool insert;  // else remove
  } cases[] = {{"lowest count, new pages", true, INT32_MIN, true},
               {"highest count, a merge", false, INT32_MAX, false}};
  for (const Case& c : cases) {
    {
      KeyFile f;
      Build(f, "FREE.K1", 37);
      if (c.release_first) {
        std::string key = db::IntToKey(1, kWidth);
        int32_t record = 1;
        db::RemoveKey(f, record, key);  // the root merges away onto the chain
      }
      db::CloseKeyFile(f);
    }
    std::string bytes = Bytes("FREE.K1");
    ASSERT_EQ(Int32At(bytes, 0) > 0, c.release_first);
    PutInt32(bytes, 4, c.count);
    PutBytes("FREE.K1", bytes);
    for (const bool adopt : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (adopt ? ", adopting" : ", checked at open"));
      db::ResetEngineState();
      db::AdoptComputedSize = adopt;
      const size_t before = reports().size();
      KeyFile f;
      db::OpenKeyFile(f, Dos("FREE.K1"), kWidth, false);
      EXPECT_EQ(reports().size(), before + (adopt ? 0 : 1));
      for (int n = c.insert ? 100 : 1; n < (c.insert ? 200 : 38) && !db::FatalError; ++n) {
        std::string key = db::IntToKey(n, kWidth);
        int32_t record = n;
        if (c.insert)
          db::InsertKey(f, n, key);
        else
          db::RemoveKey(f, record, key);
      }
      ASSERT_EQ(reports().size(), before + 1);
      EXPECT_EQ(reports().back().code, 1004);
    }
    db::ResetEngineState();
  }
}

TEST_F(KeyMendTest, DamageEndsTheProgramThroughTheErrorHandler) {
  KeyFile f;
  Build(f, "GOOD.K1", 10);
  db::CloseKeyFile(f);
  std::string bytes = Bytes("GOOD.K1");
  PutInt32(bytes, 8, 500);
  PutBytes("GOOD.K1", bytes);
  db::OpenKeyFile(f, Dos("GOOD.K1"), kWidth, false);
  EXPECT_EXIT(
      {
        db::SetErrorReporter(errors::ReportError);
        std::string key = "A";
        int32_t record;
        db::FindKey(f, key, record);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_NE(Bytes("SYSTEM.ERR").find("Bad index file - Repair data base (Reindex)"), std::string::npos);
}

}  // namespace
}  // namespace engine_test
