// Fixture of the tournament database tests: temporary drive C: with a
// working folder (named without its final backslash) and a player folder,
// a configuration naming them, a clean engine and database state, and an
// engine reporter that fails the test instead of ending the process. Also
// the helpers that put records into open tables (the database itself has
// no add operation) and read files and boxes back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/box_recorder.h"
#include "common/byte_fields.h"
#include "common/temp_drives.h"
#include "db/records/record_fields.h"

namespace tournament_test {

inline constexpr const char* kWorkDir = "C:\\TALLYMAT\\DBASE";
inline constexpr const char* kPlayerDir = "C:\\TALLYMAT\\PLAYER\\";

class TournamentDbTest : public ::testing::Test {
 protected:
  TournamentDbTest();
  ~TournamentDbTest() override;

  static void SetUseTournamentDb(bool on);

  // DOS and host paths of a file in the working and the player folder.
  static std::string Work(const std::string& name) { return std::string(kWorkDir) + "\\" + name; }
  static std::string Player(const std::string& name) { return std::string(kPlayerDir) + name; }
  std::string HostWork(const std::string& name) const { return drives_.Host('C', "TALLYMAT\\DBASE\\" + name); }
  std::string HostPlayer(const std::string& name) const {
    return drives_.Host('C', "TALLYMAT\\PLAYER\\" + name);
  }
  std::string HostC(const std::string& name) const { return drives_.Host('C', name); }

  // The error log of the current folder (C:\), time stamps replaced.
  std::string Log() const;
  // What BoxRecorder wrote.
  std::string BoxFile() const { return HostC("boxes.txt"); }
  std::string Boxes() const { return testing_support::TempDrives::ReadFile(BoxFile()); }

  // Makes a data file of a record size holding `records` zero records.
  static void MakeDataFile(const std::string& dos_path, int record_size, int records = 0);

  testing_support::TempDrives drives_{"C"};
};

// The table's buffer seen through its layout.
db::RecordView Buffer(int table);
// Stores the table's buffer as a new record with all its keys; the record
// becomes the table's current record. Returns its number.
int32_t AddRecord(int table);
// The number of live records in an open table's data file.
int32_t UsedRecords(int table);

using testing_support::BoxRecorder;
using testing_support::Int32At;

}  // namespace tournament_test
