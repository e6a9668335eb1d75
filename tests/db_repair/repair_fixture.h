// Fixture of the repair tests: the database fixtures' base (temporary drive
// C: with a working folder and a lookup folder, a configuration naming them,
// clean states, an engine reporter that fails the test), and a script that
// answers the repair's modal windows (list, boxes) while recording what
// they said.
// Helpers read and change the files on the host as the damage of a real
// club would: bytes of slots, headers and whole files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_fields.h"
#include "common/database_fixture.h"
#include "db/player/sample_database.h"
#include "ui/form.h"

namespace repair_test {

using testing_support::kPlayerDir;
using testing_support::kWorkDir;
inline constexpr const char* kDamagedNotice =
    "Damaged records were found and deleted.  Some players\ror other information may be missing from the data base.";

// A modal window as the script met it.
struct SeenWindow {
  std::string caption;
  std::string message;  // Label1's text; empty for the list
};

class RepairTest : public testing_support::DatabaseTest {
 protected:
  RepairTest();
  ~RepairTest() override;

  // The next modal window gets this action; windows beyond the queue get
  // Enter.
  void Then(std::function<void(ui::Form&)> action) { actions_.push_back(std::move(action)); }
  void ThenKey(ui::Key key);
  const std::vector<SeenWindow>& seen() const { return seen_; }
  void ForgetSeen() { seen_.clear(); }
  // The messages of the boxes shown, in order.
  std::vector<std::string> Boxes() const;

  // A sample database in the working folder (or another folder of C:).
  db::SampleCounts Generate(int players, bool older = false, const std::string& folder = kWorkDir);

  static std::string Read(const std::string& host) { return testing_support::TempDrives::ReadFile(host); }
  static void Write(const std::string& host, const std::string& bytes) {
    testing_support::TempDrives::WriteFile(host, bytes);
  }

 private:
  void Answer(ui::Form& form);
  std::deque<std::function<void(ui::Form&)>> actions_;
  std::vector<SeenWindow> seen_;
};

// A data file as bytes on the host, read through its stored record size.
class DataFileBytes {
 public:
  explicit DataFileBytes(const std::string& host_path);
  void Save() const;

  int32_t record_size() const { return testing_support::Int32At(bytes_, 16); }
  int32_t free_head() const { return testing_support::Int32At(bytes_, 0); }
  int32_t free_count() const { return testing_support::Int32At(bytes_, 4); }
  int32_t header_long() const { return testing_support::Int32At(bytes_, 8); }
  uint16_t stamp() const { return testing_support::Uint16At(bytes_, 12); }
  int32_t slot_count() const { return int32_t(bytes_.size() / size_t(record_size())); }
  // The live slots, in slot order.
  std::vector<int32_t> LiveSlots() const;

  // A field of a player table's record in a slot (PLCHANGE: PLAYERN's).
  std::string Field(int table, int32_t slot, const std::string& name) const;
  void SetField(int table, int32_t slot, const std::string& name, const std::string& value);
  void SetLengthByte(int table, int32_t slot, const std::string& name, uint8_t length);
  void SetInt32(size_t at, int32_t value);
  const std::string& bytes() const { return bytes_; }

 private:
  size_t FieldOffset(int table, int32_t slot, const std::string& name) const;
  std::string path_;
  std::string bytes_;
};

// Every key file of the player table in the host folder is sound (read by
// the independent reader), holds one entry per live record of the data file
// for each key, and points only at live slots.
void ExpectPlayerTableSound(const std::string& host_folder, int table);
void ExpectTournamentTableSound(const std::string& host_folder, int table);

}  // namespace repair_test
