// The room the repair sets aside for a key file it loads in key order: what
// the file takes, across the sizes where the tree grows a level.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "common/temp_drives.h"
#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/repair/key_collector.h"

namespace repair_test {
namespace {

TEST(KeyFileRoom, BoundsAFileFilledInKeyOrder) {
  testing_support::TempDrives drives("C");
  db::ResetEngineState();
  for (const int entries : {0, 1, 36, 37, 342, 343, 6500, 20000}) {
    SCOPED_TRACE(entries);
    db::KeyFile file;
    db::CreateKeyFile(file, "C:\\ROOM.K1", 3, false);
    db::repair::KeyCollector keys(std::array<db::KeyFile*, 3>{&file, nullptr, nullptr}, 1);
    for (int n = 1; n <= entries; ++n) {
      db::repair::KeyTexts texts{db::IntToKey(n, 3), "", ""};
      ASSERT_TRUE(keys.Accept(texts, n));
    }
    keys.LoadAll();
    db::CloseKeyFile(file);
    ASSERT_EQ(db::FatalError, 0);
    const auto bytes = std::filesystem::file_size(drives.Host('C', "ROOM.K1"));
    const int64_t room = db::repair::KeyCollector::MostFileBytes(entries, 3);
    EXPECT_LE(int64_t(bytes), room);
    EXPECT_EQ(int64_t(bytes), room) << "the loaded tree takes all of it";
    EXPECT_LT(room, int64_t(bytes) * 2 + 2 * db::PageSize(3)) << "not far above";
  }
}

}  // namespace
}  // namespace repair_test
