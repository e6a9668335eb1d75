// The free-chain check on real record files, and the temporary file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/temp_drives.h"
#include "db/engine/engine_state.h"
#include "db/engine/little_endian.h"
#include "db/engine/record_file.h"
#include "db/repair/free_chain_check.h"
#include "db/repair/table_repair.h"

namespace repair_test {
namespace {

// Records are 40 bytes: the first four hold a freed slot's link to the next free slot, and byte 4
// carries the slot's own number.
constexpr int kSize = 40;
// Eight AddRecord calls fill slots 1..8, so slot 0 plus these make nine, and links such as 12 or
// 40 point outside the file.
constexpr int kSlots = 9;  // slots 1..8

// The fields give a damaged chain and what the cut must leave; in links_after a first-four-bytes
// value of 0 marks a live record the check must leave alone.
struct ChainCase {
  const char* what;
  int32_t head;
  std::vector<std::pair<int32_t, int32_t>> links;  // free slot -> next
  int32_t head_after;
  int32_t count_after;
  std::vector<std::pair<int32_t, int32_t>> links_after;  // slot -> first 4 bytes
};

class FreeChainTest : public ::testing::Test {
 protected:
  FreeChainTest() { db::ResetEngineState(); }
  ~FreeChainTest() override { db::ResetEngineState(); }

  // A file of 8 live records with the case's slots freed by hand.
  void MakeFile(const ChainCase& c) {
    // Live records keep zero in bytes 0..3; byte 4 is stamped with the slot number so that LinkOf
    // can tell the cut rewrote only the link.
    std::vector<uint8_t> record(kSize, 0);
    db::CreateRecordFile(file_, "C:\\T.DAT", kSize);
    for (int i = 1; i < kSlots; ++i) {
      record[4] = uint8_t(i);
      db::AddRecord(file_, record.data());
    }
    // Each listed slot gets its link written over bytes 0..3; slots not listed, such as 8 in the
    // "link to a live record" case, stay live.
    for (auto [slot, next] : c.links) {
      db::ReadRecord(file_, slot, record.data());
      db::StoreInt32(record.data(), next);
      db::WriteRecord(file_, slot, record.data());
    }
    // The header is set in memory as the case's damage, with the count equal to the number of
    // listed links, not to what the chain really holds.
    file_.FreeHead = c.head;
    file_.FreeCount = int32_t(c.links.size());
  }

  int32_t LinkOf(int32_t slot) {
    std::vector<uint8_t> record(kSize);
    db::ReadRecord(file_, slot, record.data());
    // The link must change while byte 4 must not, which proves the cut wrote only the first four
    // bytes.
    EXPECT_EQ(record[4], uint8_t(slot)) << "the slot's own bytes are kept";
    return db::LoadInt32(record.data());
  }

  testing_support::TempDrives drives_{"C"};
  db::RecordFile file_;
};

TEST_F(FreeChainTest, BrokenChainsAreCutAfterTheirLastGoodLink) {
  const ChainCase cases[] = {
      {"sound chain", 3, {{3, 6}, {6, -1}}, 3, 2, {{3, 6}, {6, -1}}},
      {"head beyond the file", 12, {}, -1, 0, {}},
      {"head 0", 0, {}, -1, 0, {}},
      {"head below -1", -5, {}, -1, 0, {}},
      {"second link beyond the file", 3, {{3, 40}}, 3, 1, {{3, -1}}},
      {"link below -1", 3, {{3, -7}}, 3, 1, {{3, -1}}},
      {"loop", 2, {{2, 5}, {5, 7}, {7, 2}}, 2, 3, {{2, 5}, {5, 7}, {7, -1}}},
      {"slot linked to itself", 4, {{4, 4}}, 4, 1, {{4, -1}}},
      {"head is a live record", 5, {}, -1, 0, {{5, 0}}},
      {"link to a live record", 2, {{2, 8}}, 2, 1, {{2, -1}, {8, 0}}},
  };
  // Worked loop case: 2 -> 5 -> 7 -> 2 is cut where 7 returns to a visited slot, so 7 gets -1, the
  // head stays 2 and the count becomes 3; the file is closed at the end of each case before the
  // next MakeFile creates C:\T.DAT again.
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    MakeFile(c);
    db::repair::CutBrokenFreeChain(file_);
    EXPECT_EQ(file_.FreeHead, c.head_after);
    EXPECT_EQ(file_.FreeCount, c.count_after);
    for (auto [slot, first] : c.links_after) EXPECT_EQ(LinkOf(slot), first) << "slot " << slot;
    // The check only rewrites links and the header, so the file keeps all nine slots.
    EXPECT_EQ(db::RecordSlotCount(file_), kSlots);
    db::CloseRecordFile(file_);
  }
}

// The last case expects the result cut to the data file's 14 characters, giving ".T" after the
// 12-character name.
TEST(TempFileName, IsTheDataFileNameUpToItsFirstDotWithTmp) {
  const std::pair<const char*, const char*> cases[] = {
      {"PLAYERN.DAT", "PLAYERN.TMP"}, {"FBALANCE.DAT", "FBALANCE.TMP"}, {"TDINFO.DAT", "TDINFO.TMP"},
      {"A.B.DAT", "A.TMP"},           {"NODOT", "NODOT.TMP"},           {"LONGERNAME12.X", "LONGERNAME12.T"},
  };
  for (auto [data, temp] : cases) EXPECT_EQ(db::repair::TempFileName(data), temp) << data;
}

}  // namespace
}  // namespace repair_test
