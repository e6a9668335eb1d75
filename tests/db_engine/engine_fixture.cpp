// Engine test fixture.
#include "engine_fixture.h"

namespace engine_test {
namespace {

std::vector<Report> recorded;

void Record(int32_t code, const std::string& file_name) { recorded.push_back({code, file_name}); }

}  // namespace

EngineTest::EngineTest() {
  db::ResetEngineState();
  db::SetErrorReporter(Record);
  recorded.clear();
}

EngineTest::~EngineTest() {
  db::ResetEngineState();
  db::SetErrorReporter(nullptr);
}

const std::vector<Report>& EngineTest::reports() { return recorded; }

std::string EngineTest::Bytes(const std::string& name) const {
  return testing_support::TempDrives::ReadFile(Host(name));
}

void EngineTest::PutBytes(const std::string& name, const std::string& bytes) const {
  testing_support::TempDrives::WriteFile(Host(name), bytes);
}

int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(bytes.at(at + size_t(i)));
  return int32_t(v);
}

void PutInt32(std::string& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(at + size_t(i)) = char(uint32_t(value) >> (8 * i));
}

}  // namespace engine_test
