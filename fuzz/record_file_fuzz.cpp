// Fuzz target: a record file with an arbitrary header and free chain is
// opened, records are added, read, written and deleted. Damage must be
// answered with an error report (the engine then stops), never a crash or a
// hang.
//
// Input: byte 0 gives the slot size (20 + byte 0), byte 1 bit 0 whether to
// keep the stored slot size (else it is set to match); byte 2 the number of
// adds; the rest is the file.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/engine/engine_state.h"
#include "db/engine/little_endian.h"
#include "db/engine/record_file.h"
#include "platform/file.h"

namespace {

void Ignore(int32_t, const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  db::ResetEngineState();
  db::SetErrorReporter(Ignore);
  const int32_t slot_size = 20 + data[0];
  std::string bytes(reinterpret_cast<const char*>(data + 3), size - 3);
  if (!(data[1] & 1) && bytes.size() >= 20) db::StoreInt32(reinterpret_cast<uint8_t*>(bytes.data()) + 16, slot_size);
  const std::string path = "/tmp/tm-record-fuzz-" + std::to_string(getpid()) + ".DAT";
  {
    platform::File out = platform::File::Create(path);
    out.Write(bytes.data(), int32_t(bytes.size()));
  }
  {
    db::RecordFile f;
    db::OpenRecordFile(f, path, slot_size);
    std::vector<uint8_t> record(size_t(slot_size), 0);
    for (int i = 0; i < data[2] % 16 && !db::FatalError && db::LastOk; ++i) {
      const int32_t n = db::AddRecord(f, record.data());
      if (n > 0 && (i & 1)) db::DeleteRecord(f, n);
    }
    for (int32_t n = 1; n < db::RecordSlotCount(f) && n < 64 && !db::FatalError; ++n)
      db::ReadRecord(f, n, record.data());
    if (db::LastOk && !db::FatalError) db::CloseRecordFile(f);
  }
  db::ResetEngineState();
  unlink(path.c_str());
  return 0;
}
