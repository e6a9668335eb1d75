// Fixture of the engine tests: fresh temporary drives, a clean engine state,
// and a reporter that records reports instead of ending the process (the
// engine then stops through FatalError, as after any report).
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/temp_drives.h"
#include "db/engine/engine_state.h"

namespace engine_test {

struct Report {
  int32_t code;
  std::string file_name;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // DOS path and host path of a file in the root of drive C:.
  static std::string Dos(const std::string& name) { return "C:\\" + name; }
  std::string Host(const std::string& name) const { return drives_.Host('C', name); }

  static const std::vector<Report>& reports();
  // Host file bytes.
  std::string Bytes(const std::string& name) const;
  void PutBytes(const std::string& name, const std::string& bytes) const;

 private:
  testing_support::TempDrives drives_;
};

int32_t Int32At(const std::string& bytes, size_t at);
void PutInt32(std::string& bytes, size_t at, int32_t value);

}  // namespace engine_test
