// Model test: long random sequences of key operations on several key files
// at once, sharing the page cache, checked against std::map / std::set and,
// after each phase, by the independent reader; pages moved through mapped
// views and positioned. TM_LONG=1 runs the full count.
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "common/key_file_reader.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"
#include "engine_fixture.h"

namespace engine_test {
namespace {

using testing_support::KeyEntry;

// One key file and its model: entries as (key, record) in file order.
struct Modelled {
  // The drive-letter name given to Dos() and Host(), for the engine and for the reader.
  std::string name;
  // Key length 0 (ZERO.K1) cuts every key to the empty string.
  int key_length;
  bool dups;
  db::KeyFile file;
  std::set<std::pair<std::string, int32_t>> pairs;   // duplicates allowed
  std::map<std::string, int32_t> unique;             // without duplicates
  int alphabet;                                      // distinct key bytes used; 0: all

  // Lists the model in the reader's order. The set orders (key, record) pairs and the map orders
  // keys, both comparing bytes as unsigned.
  std::vector<KeyEntry> Entries() const {
    std::vector<KeyEntry> all;
    if (dups)
      for (const auto& [k, r] : pairs) all.push_back({k, r});
    else
      for (const auto& [k, r] : unique) all.push_back({k, r});
    return all;
  }
  // Up to `count` entries from the first not smaller than (key, record 0).
  std::vector<KeyEntry> From(const std::string& key, size_t count) const {
    std::vector<KeyEntry> out;
    // With duplicates, (key, 0) is below every pair of that key, because records start at 1.
    if (dups)
      for (auto it = pairs.lower_bound({key, 0}); it != pairs.end() && out.size() < count; ++it)
        out.push_back({it->first, it->second});
    else
      for (auto it = unique.lower_bound(key); it != unique.end() && out.size() < count; ++it)
        out.push_back({it->first, it->second});
    return out;
  }
  // out is left untouched when no entry is at or after the key.
  bool LowerBound(const std::string& key, KeyEntry& out) const {
    const std::vector<KeyEntry> first = From(key, 1);
    if (first.empty()) return false;
    out = first[0];
    return true;
  }
  size_t Size() const { return dups ? pairs.size() : unique.size(); }
};

// The parameter selects positioned page reads and writes (true) or the mapped view (false).
class KeyModelTest : public EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Seeded in Run, so each seed replays the same sequence of operations.
  std::mt19937 rng;

  // Both bounds are included.
  int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Keys from a small alphabet (with 00 and FF) so that prefixes and
  // collisions are common; sometimes longer than the key length.
  std::string RandomKey(const Modelled& m) {
    // alphabet takes the first n bytes of this table: 1 gives only zero bytes, and 3 gives 00, A
    // and B.
    static const char bytes[] = {'\0', 'A', 'B', 'C', 'D', 'E', 'F', 'G', '\xFF', 'M'};
    // The length runs from 0 to min(key length + 3, 40). At key length 3 keys go up to 6 bytes, so
    // cuts are common. The 'A' fill is always overwritten.
    std::string key(size_t(Uniform(0, std::min(m.key_length + 3, 40))), 'A');
    for (char& c : key) c = m.alphabet ? bytes[Uniform(0, m.alphabet - 1)] : char(Uniform(0, 255));
    return key;
  }

  // Cuts the key as the engine does, so the model holds exactly what the file stores.
  std::string Cut(const Modelled& m, std::string key) {
    if (key.size() > size_t(m.key_length)) key.resize(size_t(m.key_length));
    return key;
  }

  void Insert(Modelled& m) {
    std::string key = RandomKey(m);
    // Records 1..40 with duplicates make repeated pairs likely, and up to a million otherwise.
    const int32_t record = Uniform(1, m.dups ? 40 : 1000000);
    const std::string cut = Cut(m, key);
    // The model insert fails on a present pair or key, which is where the engine must refuse too.
    const bool expected = m.dups ? m.pairs.insert({cut, record}).second : m.unique.emplace(cut, record).second;
    db::InsertKey(m.file, record, key);
    ASSERT_EQ(db::LastOk, expected) << "insert";
    // The engine cuts the caller's key in place, so key must now equal cut.
    ASSERT_EQ(key, cut);
  }

  // Removes a present entry most of the time, else an absent one; without
  // duplicates sometimes with record 0 or another record number.
  void Remove(Modelled& m) {
    KeyEntry target{RandomKey(m), Uniform(1, 40)};
    // Three times in four, the target moves to the first entry at or after the cut key. When there
    // is none, the || falls back to the first entry overall.
    if (m.Size() > 0 && Uniform(0, 3) != 0) m.LowerBound(Cut(m, target.key), target) || m.LowerBound("", target);
    int32_t record = target.record;
    const int choice = Uniform(0, 9);
    // Choice 0 uses record 0, which the model treats as matching any record. Choice 1 uses a
    // record one higher, which matches only if the stored record is that number.
    if (!m.dups && choice == 0) record = 0;
    if (!m.dups && choice == 1) record = target.record + 1;
    const std::string cut = Cut(m, target.key);
    bool expected = false;
    int32_t removed = 0;
    if (m.dups) {
      // With duplicates, only the exact pair counts.
      expected = m.pairs.erase({cut, record}) == 1;
      removed = record;
    } else {
      auto it = m.unique.find(cut);
      expected = it != m.unique.end() && (record == 0 || it->second == record);
      if (expected) {
        removed = it->second;
        m.unique.erase(it);
      }
    }
    std::string key = target.key;
    db::RemoveKey(m.file, record, key);
    ASSERT_EQ(db::LastOk, expected) << "remove";
    if (expected) {
      // On success the engine writes back the record it removed, which for record 0 is the stored
      // one.
      ASSERT_EQ(record, removed);
    }
  }

  void Find(Modelled& m) {
    std::string key = RandomKey(m);
    // Half the time the key is moved onto a present entry, so finds that succeed are common.
    if (m.Size() > 0 && Uniform(0, 1)) {
      KeyEntry e;
      if (m.LowerBound(Cut(m, key), e)) key = e.key;
    }
    const std::string cut = Cut(m, key);
    int32_t record = 0;
    db::FindKey(m.file, key, record);
    if (m.dups) {
      ASSERT_FALSE(db::LastOk) << "find with duplicates";
    } else {
      auto it = m.unique.find(cut);
      ASSERT_EQ(db::LastOk, it != m.unique.end()) << "find";
      if (db::LastOk) {
        ASSERT_EQ(record, it->second);
      }
    }
  }

  // A seek and a few steps of NextKey.
  void Seek(Modelled& m, int steps) {
    std::string key = RandomKey(m);
    // Takes steps + 2 model entries, enough to know whether the NextKey after the last checked
    // entry must succeed.
    const std::vector<KeyEntry> model = m.From(Cut(m, key), size_t(steps) + 2);
    int32_t record = 0;
    db::SeekKey(m.file, key, record);
    ASSERT_EQ(db::LastOk, !model.empty()) << "seek";
    // Checks up to steps + 1 entries, and after entry i NextKey must succeed exactly when entry i
    // + 1 exists. With steps 0 and two model entries, entry 0 is checked and then Next must
    // succeed.
    for (size_t i = 0; i < model.size() && i <= size_t(steps); ++i) {
      ASSERT_EQ(record, model[i].record) << "step " << i;
      ASSERT_EQ(key, model[i].key) << "step " << i;
      db::NextKey(m.file, record, key);
      ASSERT_EQ(db::LastOk, i + 1 < model.size()) << "next";
    }
  }

  // Run calls this only after the close, so every page is on disk.
  void CheckFile(Modelled& m) {
    const auto report = testing_support::ReadKeyFile(Host(m.name), m.key_length, m.dups);
    ASSERT_TRUE(report.sound()) << m.name << "\n" << report.Describe();
    ASSERT_EQ(report.entries, m.Entries()) << m.name;
  }

  // Opening a data file empties the shared cache; changed pages of the open
  // key files must survive it.
  void TouchDataFile() {
    db::RecordFile data;
    db::OpenRecordFile(data, Dos("OTHER.DAT"), 40);
    db::CloseRecordFile(data);
  }

  void Run(unsigned seed, int total_operations) {
    rng.seed(seed);
    // Selects the page path for the whole run from the test parameter.
    db::PositionedKeyPages = GetParam();
    db::RecordFile data;
    // OTHER.DAT is made once so that TouchDataFile can open it later.
    db::CreateRecordFile(data, Dos("OTHER.DAT"), 40);
    db::CloseRecordFile(data);
    const struct {
      const char* name;
      int key_length;
      bool dups;
      int alphabet;
    } layouts[] = {{"ZERO.K1", 0, true, 1},  {"SHORT.K1", 3, false, 0}, {"DUPS.K2", 5, true, 3},
                   {"LONG.K3", 40, false, 10}, {"MID.K1", 24, true, 0}, {"TINY.K2", 1, false, 0}};
    // Each Modelled is heap-held, so growing the vector never moves or copies an open KeyFile.
    std::vector<std::unique_ptr<Modelled>> files;
    for (const auto& l : layouts) {
      auto m = std::make_unique<Modelled>();
      m->name = l.name;
      m->key_length = l.key_length;
      m->dups = l.dups;
      m->alphabet = l.alphabet;
      db::CreateKeyFile(m->file, Dos(m->name), m->key_length, m->dups);
      ASSERT_TRUE(db::LastOk);
      files.push_back(std::move(m));
    }
    const int phases = 8;
    for (int phase = 0; phase < phases; ++phase) {
      SCOPED_TRACE("phase " + std::to_string(phase));
      // Grow in the first half, shrink in the second.
      const bool growing = phase < phases / 2;
      // pick is uniform in 0..weights+4. Growing phases give 21 values (14 inserts, 2 removes, 5
      // others). Shrinking phases give 17 values (2 inserts, 10 removes, 5 others).
      const int insert_weight = growing ? 14 : 2;
      const int remove_weight = growing ? 2 : 10;
      // Only phase 3 writes each change to disk at once.
      db::FlushKeysEachChange = phase == 3;
      for (int op = 0; op < total_operations / phases; ++op) {
        Modelled& m = *files[size_t(Uniform(0, int(files.size()) - 1))];
        const int pick = Uniform(0, insert_weight + remove_weight + 4);
        // other counts past inserts and removes. Values 0..1 find, 2..3 seek with up to 6 steps,
        // and 4 opens the data file once in 51 times, else does a one-entry seek.
        const int other = pick - insert_weight - remove_weight;
        if (other < 0 && pick < insert_weight) {
          ASSERT_NO_FATAL_FAILURE(Insert(m));
        } else if (other < 0) {
          ASSERT_NO_FATAL_FAILURE(Remove(m));
        } else if (other < 2) {
          ASSERT_NO_FATAL_FAILURE(Find(m));
        } else if (other < 4) {
          ASSERT_NO_FATAL_FAILURE(Seek(m, Uniform(0, 6)));
        } else if (Uniform(0, 50) == 0) {
          TouchDataFile();
        } else {
          ASSERT_NO_FATAL_FAILURE(Seek(m, 0));
        }
        // No operation may have set FatalError.
        ASSERT_EQ(db::FatalError, 0);
      }
      db::FlushKeysEachChange = false;
      for (auto& m : files) {
        if (m->Size() > 0) {
          // Size() steps walk from the sought key to the end of the file.
          ASSERT_NO_FATAL_FAILURE(Seek(*m, int(m->Size())));
        }
        // The file is closed for the reader and then reopened, so each phase also exercises
        // reopening the file.
        db::CloseKeyFile(m->file);
        ASSERT_NO_FATAL_FAILURE(CheckFile(*m));
        db::OpenKeyFile(m->file, Dos(m->name), m->key_length, m->dups);
        ASSERT_TRUE(db::LastOk);
      }
    }
    for (auto& m : files) db::CloseKeyFile(m->file);
    EXPECT_TRUE(reports().empty());
  }

  // Any value of TM_LONG, even an empty one, selects the full count.
  static int Operations(int normal, int full) { return std::getenv("TM_LONG") ? full : normal; }
};

TEST_P(KeyModelTest, RandomOperationsMatchTheModelSeed1) { Run(1, Operations(100000, 500000)); }
TEST_P(KeyModelTest, RandomOperationsMatchTheModelSeed2) { Run(2, Operations(100000, 500000)); }
TEST_P(KeyModelTest, RandomOperationsMatchTheModelSeed3) { Run(3, Operations(100000, 500000)); }

INSTANTIATE_TEST_SUITE_P(PagePaths, KeyModelTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Positioned" : "Mapped"; });

}  // namespace
}  // namespace engine_test
