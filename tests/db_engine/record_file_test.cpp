// Record files: slots, the free chain, the header and its version rule,
// clamping, size checks and read errors.
#include <cstring>

#include "db/engine/record_file.h"
#include "engine_fixture.h"
#include "errors/error_handler.h"

namespace engine_test {
namespace {

using db::RecordFile;

class RecordFileTest : public EngineTest {
 protected:
  // TOURN.DAT of 20-byte slots: records 1 and 3 live, slot 2 free, and the
  // header's free-chain head and count set to these; returns its bytes.
  std::string ChainFile(int32_t head, int32_t count) {
    RecordFile f;
    db::CreateRecordFile(f, Dos("TOURN.DAT"), 20);
    // Three adds fill slots 1..3 after header slot 0, and deleting slot 2 puts it on the free
    // chain.
    for (int i = 0; i < 3; ++i) db::AddRecord(f, Record(20, 'r').data());
    db::DeleteRecord(f, 2);
    db::CloseRecordFile(f);
    std::string bytes = Bytes("TOURN.DAT");
    // The head at offset 0 and the count at offset 4 are overwritten in the file's bytes, so the
    // header can name a chain the engine would never write.
    PutInt32(bytes, 0, head);
    PutInt32(bytes, 4, count);
    PutBytes("TOURN.DAT", bytes);
    // The bytes are returned so callers can show that nothing was written.
    return bytes;
  }
  // A record of the file's slot size: status 0, then the fill byte.
  static std::string Record(int32_t size, char fill) {
    // Zeroing the first 4 bytes gives status 0. A freed slot holds its chain link there instead.
    std::string r(size_t(size), fill);
    std::memset(r.data(), 0, 4);
    return r;
  }
};

TEST_F(RecordFileTest, NewFileHandsOutSlotsFromOne) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 40);
  ASSERT_TRUE(db::LastOk);
  // Slot 0 is the header, so the count starts at 1 and the first record gets slot 1.
  EXPECT_EQ(db::RecordSlotCount(f), 1);
  EXPECT_EQ(db::UsedRecordCount(f), 0);
  EXPECT_EQ(db::AddRecord(f, Record(40, 'a').data()), 1);
  EXPECT_EQ(db::AddRecord(f, Record(40, 'b').data()), 2);
  EXPECT_EQ(db::UsedRecordCount(f), 2);
  db::CloseRecordFile(f);
  const std::string bytes = Bytes("TOURN.DAT");
  // Three slots of 40 bytes: the header and two records.
  ASSERT_EQ(bytes.size(), 120u);
  // The header holds the free-chain head at offset 0 (-1 when empty), the free count at 4 and the
  // slot size at 16.
  EXPECT_EQ(Int32At(bytes, 0), -1);
  EXPECT_EQ(Int32At(bytes, 4), 0);
  EXPECT_EQ(Int32At(bytes, 16), 40);
  // Record 2 starts at byte 80, with 4 zero status bytes and then 36 fill bytes.
  EXPECT_EQ(bytes.substr(84, 36), std::string(36, 'b'));
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecordFileTest, FreeChainIsLastInFirstOut) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 20);
  for (char c = 'a'; c <= 'f'; ++c) db::AddRecord(f, Record(20, c).data());
  // Deleting 5 and then 3 puts 3 at the head of the chain, linked to 5.
  db::DeleteRecord(f, 5);
  db::DeleteRecord(f, 3);
  EXPECT_EQ(f.FreeCount, 2);
  EXPECT_EQ(f.FreeHead, 3);
  EXPECT_EQ(db::UsedRecordCount(f), 4);
  std::string slot(20, '\0');
  db::ReadRecord(f, 3, slot.data());
  // A freed slot's first 4 bytes hold the next link: 3 points to 5, and 5, the end of the chain,
  // holds -1.
  EXPECT_EQ(Int32At(slot, 0), 5);
  EXPECT_EQ(slot.substr(4), std::string(16, 'c')) << "a freed slot keeps its old bytes";
  db::ReadRecord(f, 5, slot.data());
  EXPECT_EQ(Int32At(slot, 0), -1);
  // Adds take from the head first: slot 3, then slot 5.
  EXPECT_EQ(db::AddRecord(f, Record(20, 'x').data()), 3);
  EXPECT_EQ(f.FreeCount, 1);
  EXPECT_EQ(db::AddRecord(f, Record(20, 'y').data()), 5);
  EXPECT_EQ(f.FreeCount, 0);
  EXPECT_EQ(f.FreeHead, -1);
  // With the chain empty, the file grows to slot 7 after slots 1..6.
  EXPECT_EQ(db::AddRecord(f, Record(20, 'z').data()), 7) << "the file grows only without free slots";
  db::CloseRecordFile(f);
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecordFileTest, BlockTransfersMatchSlotBySlotOnesAndLeaveTheFreeChain) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 20);
  for (char c = 'a'; c <= 'f'; ++c) db::AddRecord(f, Record(20, c).data());
  db::DeleteRecord(f, 2);
  std::string block(4 * 20, '\0');
  // Four slots from slot 2, freed slot 2 included, are read as one block that must match four
  // single reads.
  db::ReadRecords(f, 2, 4, block.data());
  for (int32_t s = 2; s <= 5; ++s) {
    std::string slot(20, '\0');
    db::ReadRecord(f, s, slot.data());
    EXPECT_EQ(block.substr(size_t(s - 2) * 20, 20), slot) << "slot " << s;
  }
  const std::string records = Record(20, 'x') + Record(20, 'y');
  // The two records go to slots 7 and 8 after the last slot, and the first of them is returned.
  // Slot 2 stays on the chain.
  EXPECT_EQ(db::AppendRecords(f, records.data(), 2), 7);
  EXPECT_EQ(db::RecordSlotCount(f), 9);
  EXPECT_EQ(f.FreeHead, 2) << "the free slot stays free";
  // Seven used records: slot 1 and slots 3..8.
  EXPECT_EQ(db::UsedRecordCount(f), 7);
  db::CloseRecordFile(f);
  // The appended records are the file's last 40 bytes, from offset 140.
  EXPECT_EQ(Bytes("TOURN.DAT").substr(7 * 20), records);
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecordFileTest, RecordSizeIsClamped) {
  struct Case {
    int32_t requested;
    int32_t used;
  } cases[] = {{10, 20}, {20, 20}, {330, 330}, {4096, 4096}, {5000, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    RecordFile f;
    db::CreateRecordFile(f, Dos("SIZE.DAT"), c.requested);
    ASSERT_TRUE(db::LastOk);
    EXPECT_EQ(db::AddRecord(f, Record(c.used, 'r').data()), 1);
    db::CloseRecordFile(f);
    const std::string bytes = Bytes("SIZE.DAT");
    EXPECT_EQ(bytes.size(), size_t(2 * c.used));
    EXPECT_EQ(Int32At(bytes, 16), c.used);
    db::OpenRecordFile(f, Dos("SIZE.DAT"), c.requested);
    EXPECT_TRUE(db::LastOk);
    EXPECT_EQ(db::RecordSlotCount(f), 2);
    db::CloseRecordFile(f);
  }
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecordFileTest, VersionRuleOnHeaderWrites) {
  struct Case {
    const char* name;
    uint16_t preset;    // set by the owner before closing; 0: none
    uint16_t created;   // on disk after the create
    uint16_t expected;  // after close and reopen
  } cases[] = {{"TOURN.DAT", 0, 702, 702}, {"PLAYERN.DAT", 0, 0, 0}, {"MATCH.DAT", 742, 702, 742},
               {"PLAYERN.K1", 0, 0, 0},    {"TOURN.K1", 0, 702, 702}, {"club.tmp", 0, 702, 702}};
  // TOURN.DAT, MATCH.DAT, TOURN.K1 and club.tmp get 702 on create, while the PLAYERN names get 0.
  // A word the owner presets, such as 742, survives close and reopen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordFile f;
    db::CreateRecordFile(f, Dos(c.name), 30);
    EXPECT_EQ(db::GetHeaderWord(f, 2), c.created);
    // Word 2 is the high 16 bits of the 32-bit value at offset 12, and word 1 is the low 16 bits.
    EXPECT_EQ(Int32At(Bytes(c.name), 12) >> 16, c.created);
    if (c.preset) db::SetHeaderWord(f, c.preset, 2);
    db::CloseRecordFile(f);
    db::OpenRecordFile(f, Dos(c.name), 30);
    EXPECT_EQ(db::GetHeaderWord(f, 2), c.expected);
    db::CloseRecordFile(f);
    EXPECT_EQ(Int32At(Bytes(c.name), 12) >> 16, c.expected);
  }
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecordFileTest, DataFileIsJudgedByItsNameNotItsFolder) {
  // A key file in a folder named like a data file keeps the key layer's
  // root; a data file keeps only the owner's values.
  testing_support::TempDrives::WriteFile(Host("CLUB.DAT/.keep"), "");
  RecordFile key_like;
  // The folder's name ends in .DAT, but the file itself is PLAYER.K1.
  db::CreateRecordFile(key_like, "C:\\CLUB.DAT\\PLAYER.K1", 40);
  // HeaderLong is set directly to 9 before SetHeaderLong(4), and the key-like file keeps 9 at
  // offset 8.
  key_like.HeaderLong = 9;
  db::SetHeaderLong(key_like, 4);
  db::CloseRecordFile(key_like);
  EXPECT_EQ(Int32At(Bytes("CLUB.DAT/PLAYER.K1"), 8), 9);
  RecordFile data;
  db::CreateRecordFile(data, Dos("TOURN.DAT"), 40);
  data.HeaderLong = 4;
  // For a data file, SetHeaderLong's 5 lands at offset 8 over HeaderLong's 4.
  db::SetHeaderLong(data, 5);
  db::SetHeaderWord(data, 77, 1);
  db::CloseRecordFile(data);
  EXPECT_EQ(Int32At(Bytes("TOURN.DAT"), 8), 5);
  EXPECT_EQ(Int32At(Bytes("TOURN.DAT"), 12) & 0xFFFF, 77);
}

TEST_F(RecordFileTest, HeaderWritesKeepTheRestOfSlotZero) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("PLAYERN.DAT"), 64);
  std::string slot0(64, '\0');
  db::ReadRecord(f, 0, slot0.data());
  // Bytes 20..63 of the header slot get a pattern that later header writes must keep.
  for (size_t i = 20; i < 64; ++i) slot0[i] = char(i);
  db::WriteRecord(f, 0, slot0.data());
  db::SetHeaderLong(f, 1234);
  db::FlushRecordFile(f);
  db::AddRecord(f, Record(64, 'q').data());
  db::CloseRecordFile(f);
  const std::string bytes = Bytes("PLAYERN.DAT");
  EXPECT_EQ(bytes.substr(20, 44), slot0.substr(20, 44));
  EXPECT_EQ(Int32At(bytes, 8), 1234);
}

TEST_F(RecordFileTest, CloseWritesHeaderValuesSetAfterTheLastChange) {
  // Each change is written through at once, so the header on disk can be checked between calls.
  db::FlushRecordsEachChange = true;
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 30);
  db::AddRecord(f, Record(30, 'a').data());
  // After the first add the chain is still empty, so the head is -1.
  EXPECT_EQ(Int32At(Bytes("TOURN.DAT"), 0), -1) << "header written after the add";
  db::AddRecord(f, Record(30, 'b').data());
  db::DeleteRecord(f, 1);
  // Deleting slot 1 puts it at the head of the chain.
  EXPECT_EQ(Int32At(Bytes("TOURN.DAT"), 0), 1) << "header written after the delete";
  // These are set after the last change and no change follows, so only the close can write them.
  db::SetHeaderLong(f, 55);
  db::SetHeaderWord(f, 3, 1);
  db::CloseRecordFile(f);
  const std::string bytes = Bytes("TOURN.DAT");
  EXPECT_EQ(Int32At(bytes, 8), 55);
  EXPECT_EQ(Int32At(bytes, 12) & 0xFFFF, 3);
}

TEST_F(RecordFileTest, OpeningWithAnotherSizeNeedsAdoptComputedSize) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 40);
  db::AddRecord(f, Record(40, 'a').data());
  db::CloseRecordFile(f);

  // The file holds 80 bytes (two 40-byte slots). Opened with size 20 it counts 80 / 20 = 4 slots,
  // and the close stores 20 as the slot size.
  db::AdoptComputedSize = true;
  db::OpenRecordFile(f, Dos("TOURN.DAT"), 20);
  EXPECT_TRUE(db::LastOk);
  EXPECT_EQ(db::RecordSlotCount(f), 4);
  db::CloseRecordFile(f);
  EXPECT_EQ(Int32At(Bytes("TOURN.DAT"), 16), 20) << "the next header write stores the new size";
  EXPECT_TRUE(reports().empty());

  // The header now says 20, so opening with 40 without adopting is reported as 1003 and sets
  // FatalError.
  db::AdoptComputedSize = false;
  db::OpenRecordFile(f, Dos("TOURN.DAT"), 40);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].code, 1003);
  EXPECT_EQ(reports()[0].file_name, "C:\\TOURN.DAT");
  EXPECT_EQ(db::FatalError, 1003);
}

TEST_F(RecordFileTest, MissingFileIsNotReported) {
  RecordFile f;
  // A missing file fails quietly: LastOk is false, nothing is reported and FatalError stays 0.
  db::OpenRecordFile(f, Dos("NONE.DAT"), 40);
  EXPECT_FALSE(db::LastOk);
  EXPECT_EQ(db::FatalError, 0);
  // A missing folder or a 260-character name fails too, without IoError or a report.
  db::CreateRecordFile(f, "C:\\NOFOLDER\\X.DAT", 40);
  EXPECT_FALSE(db::LastOk);
  EXPECT_EQ(db::IoError, 0);
  db::CreateRecordFile(f, "C:\\" + std::string(260, 'A'), 40);
  EXPECT_FALSE(db::LastOk);
  EXPECT_TRUE(reports().empty());
}

TEST_F(RecordFileTest, ReadingPastTheEndOffersTheRepairAndStopsTheEngine) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 30);
  db::AddRecord(f, Record(30, 'a').data());
  std::string slot(30, '\0');
  // Slots run from 0 to count - 1, so slot RecordSlotCount is one past the end.
  db::ReadRecord(f, db::RecordSlotCount(f), slot.data());
  ASSERT_EQ(reports().size(), 1u);
  // The report carries -100 while FatalError holds 100.
  EXPECT_EQ(reports()[0].code, -100);
  EXPECT_EQ(db::FatalError, 100);
  // With FatalError set, AddRecord does no work and returns 0.
  EXPECT_EQ(db::AddRecord(f, Record(30, 'b').data()), 0) << "no work after a report";
  db::CloseRecordFile(f);
  EXPECT_EQ(reports().size(), 1u) << "reported once";
  // 60 bytes: the header and one 30-byte record, since the refused add wrote nothing.
  EXPECT_EQ(Bytes("TOURN.DAT").size(), 60u);
}

TEST_F(RecordFileTest, ReportNamesAtMostSixtySixCharactersOfThePath) {
  const std::string folder(70, 'F');
  testing_support::TempDrives::WriteFile(Host(folder + "/.keep"), "");
  const std::string path = "C:\\" + folder + "\\TOURN.DAT";
  RecordFile f;
  db::CreateRecordFile(f, path, 30);
  std::string slot(30, '\0');
  db::ReadRecord(f, 3, slot.data());
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].file_name, path.substr(0, 66));
}

TEST_F(RecordFileTest, ShortSlotIsAReadBeyondTheEnd) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 30);
  db::AddRecord(f, Record(30, 'a').data());
  db::CloseRecordFile(f);
  // Cutting the file to 45 bytes leaves the header and half of slot 1, so reading slot 1 runs past
  // the end.
  PutBytes("TOURN.DAT", Bytes("TOURN.DAT").substr(0, 45));
  db::OpenRecordFile(f, Dos("TOURN.DAT"), 30);
  std::string slot(30, '\0');
  db::ReadRecord(f, 1, slot.data());
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].code, -100);
}

TEST_F(RecordFileTest, DamagedFreeChainIsABadDataFile) {
  struct Case {
    const char* what;
    int32_t head;       // FreeHead in the header
    int32_t link;       // link stored in slot 2
  } cases[] = {{"head 0 would overwrite the header", 0, -1},
               {"head beyond the file", 9, -1},
               {"link beyond the file", 2, 40},
               {"link to itself", 2, 2},
               {"link 0", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db::ResetEngineState();
    RecordFile f;
    db::CreateRecordFile(f, Dos("TOURN.DAT"), 20);
    for (int i = 0; i < 3; ++i) db::AddRecord(f, Record(20, 'r').data());
    db::CloseRecordFile(f);
    std::string bytes = Bytes("TOURN.DAT");
    PutInt32(bytes, 0, c.head);
    // The count is set to 1, and slot 2's link is written at offset 40, which is slot 2 × 20
    // bytes.
    PutInt32(bytes, 4, 1);
    PutInt32(bytes, 40, c.link);
    PutBytes("TOURN.DAT", bytes);
    const size_t before = reports().size();
    // Between them, the open and the add raise exactly one 1003 report, AddRecord returns 0 and
    // the file keeps its bytes.
    db::OpenRecordFile(f, Dos("TOURN.DAT"), 20);
    EXPECT_EQ(db::AddRecord(f, Record(20, 'n').data()), 0);
    ASSERT_EQ(reports().size(), before + 1);
    EXPECT_EQ(reports().back().code, 1003);
    EXPECT_EQ(Bytes("TOURN.DAT"), bytes) << "nothing written";
  }
}

// A file that ends inside slot 0 holds no whole header slot: the open reads
// beyond its end, whether or not another slot size is adopted. Nothing is
// written to it.
TEST_F(RecordFileTest, FileEndingInsideItsHeaderSlotIsAReadBeyondTheEndAtOpen) {
  for (const bool adopt : {false, true}) {
    // Both 20 and 39 bytes fall short of the 40-byte slot 0.
    for (const size_t length : {size_t(20), size_t(39)}) {
      SCOPED_TRACE(testing::Message() << length << " bytes" << (adopt ? ", adopting" : ""));
      db::ResetEngineState();
      db::AdoptComputedSize = adopt;
      RecordFile f;
      db::CreateRecordFile(f, Dos("TOURN.DAT"), 40);
      db::CloseRecordFile(f);
      PutBytes("TOURN.DAT", Bytes("TOURN.DAT").substr(0, length));
      const size_t before = reports().size();
      db::OpenRecordFile(f, Dos("TOURN.DAT"), 40);
      ASSERT_EQ(reports().size(), before + 1);
      EXPECT_EQ(reports().back().code, -100);
      EXPECT_EQ(db::AddRecord(f, Record(40, 'a').data()), 0);
      EXPECT_EQ(Bytes("TOURN.DAT").size(), length);
    }
  }
}

// The free chain's head and count in the header must fit the file: a head
// of -1 or a slot 1..SlotCount-1, a count of 0..SlotCount-1. Anything else
// is damage, reported at the open.
TEST_F(RecordFileTest, ChainHeaderOutsideTheFileIsABadDataFileAtOpen) {
  struct Case {
    const char* what;
    int32_t head;
    int32_t count;
  } cases[] = {{"head below -1", -5, 1},
               {"head 0, the header", 0, 1},
               {"head past the last slot", 4, 1},
               {"negative count", -1, -1},
               {"lowest count", 2, INT32_MIN},
               {"count above the slots", 2, 4},
               {"highest count", -1, INT32_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db::ResetEngineState();
    // The file has 4 slots: the header, 1, free slot 2 and 3. A valid head is -1 or 1..3 and a
    // valid count is 0..3, so 4 is just out of range.
    const std::string bytes = ChainFile(c.head, c.count);
    RecordFile f;
    const size_t before = reports().size();
    db::OpenRecordFile(f, Dos("TOURN.DAT"), 20);
    ASSERT_EQ(reports().size(), before + 1);
    EXPECT_EQ(reports().back().code, 1003);
    db::CloseRecordFile(f);
    EXPECT_EQ(Bytes("TOURN.DAT"), bytes) << "nothing written";
  }
}

// The repair opens such files (AdoptComputedSize) to rebuild their chain.
// Until it has, adding and deleting on a chain whose count cannot be right
// is refused as damage; the used-record count stays within its range.
TEST_F(RecordFileTest, AdoptedFileWithAChainCountOutOfRangeRefusesChainChanges) {
  struct Case {
    const char* what;
    int32_t head;
    int32_t count;
    bool add;  // else delete
  } cases[] = {{"take from a chain counted empty", 2, 0, true},
               {"take from the lowest count", 2, INT32_MIN, true},
               {"free onto the highest count", -1, INT32_MAX, false},
               {"free onto a full count", 2, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db::ResetEngineState();
    const std::string bytes = ChainFile(c.head, c.count);
    RecordFile f;
    db::AdoptComputedSize = true;
    const size_t before = reports().size();
    db::OpenRecordFile(f, Dos("TOURN.DAT"), 20);
    // With AdoptComputedSize these files open without a report, and the check waits for the first
    // chain change.
    ASSERT_EQ(reports().size(), before);
    EXPECT_GE(db::UsedRecordCount(f), INT32_MIN);
    // Taking from a count of 0 or INT32_MIN cannot succeed. A count of 3 is already the most a
    // 4-slot file holds, so freeing slot 3 onto it, or onto INT32_MAX, would exceed the range.
    if (c.add)
      EXPECT_EQ(db::AddRecord(f, Record(20, 'n').data()), 0);
    else
      db::DeleteRecord(f, 3);
    ASSERT_EQ(reports().size(), before + 1);
    EXPECT_EQ(reports().back().code, 1003);
    EXPECT_EQ(Bytes("TOURN.DAT"), bytes) << "nothing written";
  }
}

TEST_F(RecordFileTest, ReportEndsTheProgramThroughTheErrorHandler) {
  RecordFile f;
  db::CreateRecordFile(f, Dos("TOURN.DAT"), 30);
  std::string slot(30, '\0');
  // EXPECT_EXIT runs the block in a child process. With the error handler as reporter, the read
  // past the end writes SYSTEM.ERR and exits with code 0.
  EXPECT_EXIT(
      {
        db::SetErrorReporter(errors::ReportError);
        db::ReadRecord(f, 5, slot.data());
      },
      ::testing::ExitedWithCode(0), "");
  // SYSTEM.ERR must name code 100 and the file's drive-letter path.
  EXPECT_NE(Bytes("SYSTEM.ERR").find("An error has occured: 100"), std::string::npos);
  EXPECT_NE(Bytes("SYSTEM.ERR").find("File: C:\\TOURN.DAT"), std::string::npos);
}

}  // namespace
}  // namespace engine_test
