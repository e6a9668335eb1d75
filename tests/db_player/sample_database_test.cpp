// The sample database generator: every record has all its keys, the set
// opens as an ordinary database, the numbering tables keep their highest
// number, and the older formats are written at their older sizes.
#include <gtest/gtest.h>

#include "common/key_file_reader.h"
#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/player/player_records.h"
#include "db/player/player_tables.h"
#include "db/player/sample_database.h"
#include "db/records/record_check.h"
#include "db_player/player_db_fixture.h"

namespace player_test {
namespace {

class SampleDatabase : public PlayerDbTest {
 protected:
  // The options point the generator at the working folder with 60 players and a fixed seed. Older
  // formats are written only when older is true.
  db::SampleCounts Generate(bool older) {
    db::SampleDatabaseOptions options;
    options.folder = std::string(kWorkDir) + "\\";
    options.players = 60;
    options.older_formats = older;
    options.seed = 7;
    return db::GenerateSampleDatabase(options);
  }
};

TEST_F(SampleDatabase, EveryRecordHasAllItsKeysAndTheSetOpensNormally) {
  const db::SampleCounts counts = Generate(false);
  EXPECT_FALSE(db::RepairMode) << "settings are put back";
  EXPECT_FALSE(db::PlayerDbFolderFixed);
  EXPECT_EQ(counts[1], 60);
  // Every player gets six attendances, and each attendance has exactly one record in either table
  // 8 or table 10.
  EXPECT_EQ(counts[7], 60 * 6);
  EXPECT_EQ(counts[7], counts[8] + counts[10]);
  for (int t = 1; t <= 10; ++t) {
    SCOPED_TRACE(t);
    EXPECT_GT(counts[t], 0);
    const db::PlayerTableDef& def = db::PlayerTable(t);
    // Offset 20 of each data file must equal the generated count. Each key file must be sound and
    // hold one entry per record.
    EXPECT_EQ(db::PeekHeaderInt(Work(std::string(def.data_file)), 20), counts[t]);
    for (int k = 1; k <= def.key_count; ++k) {
      const db::KeyDef& key = def.keys[k - 1];
      const auto report = testing_support::ReadKeyFile(HostWork(std::string(key.file)), key.length, key.duplicates);
      EXPECT_TRUE(report.sound()) << key.file << "\n" << report.Describe();
      EXPECT_EQ(static_cast<int>(report.entries.size()), counts[t]) << key.file;
    }
  }
  // The header's number at offset 8 is the highest number used: 60 for PLAYERN and TOURNEV's count
  // for events.
  EXPECT_EQ(db::PeekHeaderInt(Work("PLAYERN.DAT"), 8), 60);
  // Club games number from 08 00 00; the header keeps the number above it.
  EXPECT_EQ(db::PeekHeaderInt(Work("CLUBGAME.DAT"), 8), counts[6] - 1);
  EXPECT_EQ(db::PeekHeaderInt(Work("TOURNEV.DAT"), 8), counts[4]);

  // All ten tables open outside repair mode, so stamps, sizes and key files agree.
  for (int t = 1; t <= 10; ++t) ASSERT_TRUE(db::OpenPlayerTable(t)) << t;
  for (int t = 1; t <= 10; ++t) {
    SCOPED_TRACE(t);
    // Record 1 is made current and LastOk is set so that ReadCurrentRecord reads it. The check
    // runs on a copy so it cannot change the table's buffer.
    db::CurrentRecordNo(t) = 1;
    db::LastOk = true;
    db::ReadCurrentRecord(t);
    db::RecordBuffer copy = db::TableBuffer(t);
    EXPECT_TRUE(db::CheckPlayerRecord(t, copy, db::TableRecordSize(t), false));
  }
}

TEST_F(SampleDatabase, OlderFormatsAreWrittenAtTheirOldestSizes) {
  const db::SampleCounts counts = Generate(true);
  for (int t : {1, 4, 5, 6, 7, 10}) {
    SCOPED_TRACE(t);
    const std::string data(db::PlayerTable(t).data_file);
    // With older formats each listed table is created at its level 2 size, while keeping its full
    // record count.
    EXPECT_EQ(db::PeekHeaderInt(Work(data), 16), db::CreationRecordSize(t, 2));
    EXPECT_EQ(db::PeekHeaderInt(Work(data), 20), counts[t]);
  }
  // Repair mode is needed because ATTEND's older size is refused outside it at the default level.
  db::RepairMode = true;
  ASSERT_TRUE(db::OpenPlayerTable(7));
  db::CurrentRecordNo(7) = 1;
  db::LastOk = true;
  db::ReadCurrentRecord(7);
  EXPECT_EQ(db::TableRecord(7).Value(11), "1") << "STRATUM of an old record reads as its default";
}

}  // namespace
}  // namespace player_test
