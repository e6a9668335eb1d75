// Fixture of the tournament database tests: the database fixtures' base
// (temporary drive C: with a working folder and a player folder, a
// configuration naming them, clean states, an engine reporter that fails the
// test instead of ending the process). Also the helpers that put records
// into open tables (the database itself has no add operation) and read
// files and boxes back.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/box_recorder.h"
#include "common/byte_fields.h"
#include "common/database_fixture.h"
#include "db/records/record_fields.h"

namespace tournament_test {

using testing_support::kPlayerDir;
using testing_support::kWorkDir;

class TournamentDbTest : public testing_support::DatabaseTest {
 protected:
  // DOS and host paths of a file in the player folder.
  static std::string Player(const std::string& name) { return Lookup(name); }
  std::string HostPlayer(const std::string& name) const { return HostLookup(name); }

  // What BoxRecorder wrote.
  std::string BoxFile() const { return HostC("boxes.txt"); }
  std::string Boxes() const { return testing_support::TempDrives::ReadFile(BoxFile()); }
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
