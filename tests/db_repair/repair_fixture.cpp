// Fixture of the repair tests.
#include "db_repair/repair_fixture.h"

#include <filesystem>

#include "common/database_state.h"
#include "common/key_file_reader.h"
#include "db/engine/engine_state.h"
#include "db/player/player_db.h"
#include "db/player/player_tables.h"
#include "db/records/record_fields.h"
#include "db/records/record_layouts.h"
#include "db/tournament/tournament_db.h"
#include "db/tournament/tournament_tables.h"
#include "dialogs/Progress.h"
#include "support/suite_config.h"
#include "ui/control.h"
#include "ui/headless/headless.h"

namespace repair_test {
namespace {

using testing_support::Int32At;

// The live slots of a data file and the record numbers of a key file's
// entries must be the same set, once per key.
void ExpectKeysMatch(const std::string& host_folder, const DataFileBytes& data, const std::string& key_file,
                     int key_length, bool duplicates) {
  // Every failure below is tagged with the key file's name.
  SCOPED_TRACE(key_file);
  // The key file is read by the test support's own reader, with the key's length and duplicate
  // rule, not by the engine.
  const testing_support::KeyFileReport report =
      testing_support::ReadKeyFile(host_folder + key_file, key_length, duplicates);
  EXPECT_TRUE(report.sound()) << report.Describe();
  // Both lists are ascending, so they match only when each live slot appears exactly once: live
  // {1,2,4} against entries {1,2,2,4} fails, as does an entry naming a freed slot.
  std::vector<int32_t> records;
  for (const auto& entry : report.entries) records.push_back(entry.record);
  std::sort(records.begin(), records.end());
  EXPECT_EQ(records, data.LiveSlots());
}

}  // namespace

// The folders exist before the configuration names them; the modal hook sends every modal form to
// Answer, so the repair's windows follow the queued script.
RepairTest::RepairTest() {
  std::filesystem::create_directories(HostWork(""));
  std::filesystem::create_directories(HostLookup(""));
  support::SuiteConfig = {};
  support::SuiteConfig.SetDir(support::config_layout::kWorkDir, kWorkDir);
  support::SuiteConfig.SetDir(support::config_layout::kPlayerDir, kPlayerDir);
  db::ResetEngineState();
  db::SetErrorReporter(testing_support::FailOnEngineReport);
  testing_support::ResetDatabaseState();
  ui::headless::OnModal([this](ui::Form& form) { Answer(form); });
}

// The hook is removed first because its lambda captures this, which the rest of the teardown
// outlives.
RepairTest::~RepairTest() {
  ui::headless::OnModal({});
  db::CloseAllPlayerTables();
  db::CloseTournamentTables();
  db::SetErrorReporter(nullptr);
  db::ResetEngineState();
  testing_support::ResetDatabaseState();
  support::SuiteConfig = {};
}

// The level is stored as a raw configuration byte at the size-class position.
void RepairTest::SetFormatLevel(int level) {
  support::SuiteConfig.bytes[support::config_layout::kDbSizeClass] = static_cast<uint8_t>(level);
}

void RepairTest::SetUseTournamentDb(bool on) {
  support::SuiteConfig.bytes[support::config_layout::kUseTournamentDb] = on ? 1 : 0;
}

void RepairTest::ThenKey(ui::Key key) {
  Then([key](ui::Form& form) { form.KeyDown(key); });
}

// The caption and Label1's text are recorded before anything is done; a form without Label1 (the
// list) keeps an empty message.
void RepairTest::Answer(ui::Form& form) {
  SeenWindow seen{form.caption(), ""};
  for (ui::Control* c : form.children())
    if (c->name() == "Label1") seen.message = c->text();
  seen_.push_back(seen);
  if (actions_.empty()) {
    form.KeyDown(ui::Key::kEnter);
    return;
  }
  // The action is copied and popped before it runs, so a modal window it opens in turn takes the
  // next queued action, or Enter.
  const auto action = actions_.front();
  actions_.pop_front();
  action(form);
}

// Only windows with a message count as boxes, which leaves the list out.
std::vector<std::string> RepairTest::Boxes() const {
  std::vector<std::string> boxes;
  for (const SeenWindow& w : seen_)
    if (!w.message.empty()) boxes.push_back(w.message);
  return boxes;
}

// The folder gets a trailing backslash, e.g. "C:\\OTHER" becomes "C:\\OTHER\\".
db::SampleCounts RepairTest::Generate(int players, bool older, const std::string& folder) {
  db::SampleDatabaseOptions options;
  options.folder = folder + "\\";
  options.players = players;
  options.older_formats = older;
  return db::GenerateSampleDatabase(options);
}

DataFileBytes::DataFileBytes(const std::string& host_path)
    : path_(host_path), bytes_(testing_support::TempDrives::ReadFile(host_path)) {}

void DataFileBytes::Save() const { testing_support::TempDrives::WriteFile(path_, bytes_); }

// Slot 0 is the header; a slot is live when its first four bytes are 0, since a freed slot holds
// its next link (-1 or a slot number) there.
std::vector<int32_t> DataFileBytes::LiveSlots() const {
  std::vector<int32_t> live;
  for (int32_t s = 1; s < slot_count(); ++s)
    if (Int32At(bytes_, size_t(s) * size_t(record_size())) == 0) live.push_back(s);
  return live;
}

// The result points at the field's length byte: slot 3 of 330-byte records gives 990 plus the
// layout's length offset, and the characters start one byte later.
size_t DataFileBytes::FieldOffset(int table, int32_t slot, const std::string& name) const {
  const db::RecordLayout& layout = db::PlayerLayout(table);
  const int field = layout.FieldNumber(name);
  EXPECT_NE(field, 0) << name;
  return size_t(slot) * size_t(record_size()) + size_t(layout.LengthOffset(field));
}

std::string DataFileBytes::Field(int table, int32_t slot, const std::string& name) const {
  const db::RecordLayout& layout = db::PlayerLayout(table);
  return bytes_.substr(FieldOffset(table, slot, name) + 1, size_t(layout.Width(layout.FieldNumber(name))));
}

// Only value.size() bytes are replaced, so the file keeps its length and the length byte is
// untouched.
void DataFileBytes::SetField(int table, int32_t slot, const std::string& name, const std::string& value) {
  const size_t at = FieldOffset(table, slot, name) + 1;
  bytes_.replace(at, value.size(), value);
}

void DataFileBytes::SetLengthByte(int table, int32_t slot, const std::string& name, uint8_t length) {
  bytes_[FieldOffset(table, slot, name)] = char(length);
}

// The value is written little-endian, lowest byte first.
void DataFileBytes::SetInt32(size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes_[at + size_t(i)] = char(uint32_t(value) >> (8 * i) & 0xFF);
}

void ExpectPlayerTableSound(const std::string& host_folder, int table) {
  const db::PlayerTableDef& def = db::PlayerTable(table);
  SCOPED_TRACE(std::string(def.data_file));
  const DataFileBytes data(host_folder + std::string(def.data_file));
  // A file that is not a whole number of records fails here, before its keys are compared.
  EXPECT_EQ(data.bytes().size() % size_t(data.record_size()), 0u);
  for (int k = 0; k < def.key_count; ++k)
    ExpectKeysMatch(host_folder, data, std::string(def.keys[k].file), def.keys[k].length, def.keys[k].duplicates);
}

// The same checks as for player tables, through the tournament table definitions.
void ExpectTournamentTableSound(const std::string& host_folder, int table) {
  const db::TournamentTableDef& def = db::TournamentTable(table);
  SCOPED_TRACE(std::string(def.data_file));
  const DataFileBytes data(host_folder + std::string(def.data_file));
  EXPECT_EQ(data.bytes().size() % size_t(data.record_size()), 0u);
  for (int k = 0; k < def.key_count; ++k)
    ExpectKeysMatch(host_folder, data, std::string(def.keys[k].file), def.keys[k].length, def.keys[k].duplicates);
}

}  // namespace repair_test
