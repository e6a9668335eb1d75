// The base of the database test fixtures (player, tournament, repair):
// temporary drive C: with a working folder and a lookup folder, a
// configuration naming them (the working folder without its final
// backslash), clean engine and database states, and an engine reporter that
// fails the test instead of ending the process.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/temp_drives.h"

namespace testing_support {

inline constexpr const char* kWorkDir = "C:\\TALLYMAT\\DBASE";
inline constexpr const char* kPlayerDir = "C:\\TALLYMAT\\PLAYER\\";

class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest();
  ~DatabaseTest() override;

  static void SetFormatLevel(int level);
  static void SetUseTournamentDb(bool on);

  // DOS and host paths of a file in the working and the lookup folder.
  static std::string Work(const std::string& name) { return std::string(kWorkDir) + "\\" + name; }
  static std::string Lookup(const std::string& name) { return std::string(kPlayerDir) + name; }
  std::string HostWork(const std::string& name) const { return drives_.Host('C', "TALLYMAT\\DBASE\\" + name); }
  std::string HostLookup(const std::string& name) const { return drives_.Host('C', "TALLYMAT\\PLAYER\\" + name); }
  std::string HostC(const std::string& name) const { return drives_.Host('C', name); }

  // The error log of the current folder (C:\), time stamps replaced.
  std::string Log() const;

  // Makes a data file of a record size holding `records` zero records,
  // closed again (its header written by the engine).
  static void MakeDataFile(const std::string& dos_path, int record_size, int records = 0);

  TempDrives drives_{"C"};
};

}  // namespace testing_support
