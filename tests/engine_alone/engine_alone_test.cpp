// The record-file engine linked with nothing but the platform layer (this
// program links no other unit of the suite, so an engine that called up into
// the dialogs or the error handler would not link): it stores and finds
// records and keys, and hands its failures to whatever reporter the program
// installed, or to none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/record_file.h"

namespace {

struct Report {
  int32_t code;
  std::string file_name;
};
std::vector<Report> reports;

void Record(int32_t code, const std::string& file_name) { reports.push_back({code, file_name}); }

class EngineAloneTest : public ::testing::Test {
 protected:
  EngineAloneTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tm-engine-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    folder_ = pattern;
    reports.clear();
    db::ResetEngineState();
  }
  ~EngineAloneTest() override {
    db::SetErrorReporter(nullptr);
    db::ResetEngineState();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

TEST_F(EngineAloneTest, StoresRecordsAndKeys) {
  db::SetErrorReporter(Record);
  db::RecordFile data;
  db::KeyFile keys;
  db::CreateRecordFile(data, Path("TOURN.DAT"), 30);
  db::CreateKeyFile(keys, Path("TOURN.K1"), 10, false);
  ASSERT_TRUE(db::LastOk);
  // Enough keys to split the root page and grow the tree a level.
  constexpr int kRecords = 3 * 36;
  for (int i = 0; i < kRecords; ++i) {
    std::string record(30, '\0');
    record[4] = char('A' + i % 26);
    const int32_t number = db::AddRecord(data, record.data());
    std::string key = std::to_string(1000 + i);
    db::InsertKey(keys, number, key);
    ASSERT_TRUE(db::LastOk) << key;
  }
  std::string key = "1077";
  int32_t found = 0;
  db::FindKey(keys, key, found);
  ASSERT_TRUE(db::LastOk);
  std::string record(30, '\0');
  db::ReadRecord(data, found, record.data());
  EXPECT_EQ(record[4], char('A' + 77 % 26));
  db::CloseKeyFile(keys);
  db::CloseRecordFile(data);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(std::filesystem::file_size(Path("TOURN.DAT")), size_t(kRecords + 1) * 30);
}

TEST_F(EngineAloneTest, FailureGoesToTheInstalledReporterAndStopsTheEngine) {
  db::SetErrorReporter(Record);
  db::RecordFile data;
  db::CreateRecordFile(data, Path("TOURN.DAT"), 20);
  std::string slot(20, '\0');
  db::ReadRecord(data, 3, slot.data());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].code, -100);
  EXPECT_EQ(reports[0].file_name, Path("TOURN.DAT").substr(0, 66));
  EXPECT_NE(db::FatalError, 0);
  EXPECT_EQ(db::AddRecord(data, slot.data()), 0) << "a stopped engine stores nothing";
}

TEST_F(EngineAloneTest, WithoutAReporterAFailureStillStopsTheEngine) {
  db::SetErrorReporter(nullptr);
  db::RecordFile data;
  db::CreateRecordFile(data, Path("TOURN.DAT"), 20);
  std::string slot(20, '\0');
  db::ReadRecord(data, 3, slot.data());
  EXPECT_NE(db::FatalError, 0);
  EXPECT_EQ(db::AddRecord(data, slot.data()), 0);
  EXPECT_TRUE(reports.empty());
}

}  // namespace
