// Fuzz target: a key file made of arbitrary bytes is opened, searched,
// walked and changed. Damage must be answered with an error report (the
// engine then stops), never a crash or a hang.
//
// Input: byte 0 gives the key length (mod 41), byte 1 bit 0 duplicates,
// bit 1 whether to keep the stored slot size (else it is set to match, so
// that the pages are reached) and bit 2 pages moved by positioned reads and
// writes instead of through a mapped view; the rest is the file.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "db/engine/engine_state.h"
#include "db/engine/key_file.h"
#include "db/engine/key_text.h"
#include "db/engine/little_endian.h"
#include "platform/file.h"

namespace {

void Ignore(int32_t, const std::string&) {}

std::string ScratchPath() { return "/tmp/tm-key-fuzz-" + std::to_string(getpid()) + ".k1"; }

void Walk(db::KeyFile& f) {
  int32_t record = 0;
  std::string key;
  for (int i = 0; i < 5000 && !db::FatalError; ++i) {
    db::NextKey(f, record, key);
    if (!db::LastOk) break;
  }
}

void Change(db::KeyFile& f, const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 2 < size && i < 96 && !db::FatalError; i += 3) {
    std::string key(reinterpret_cast<const char*>(data + i), 1 + data[i] % 3);
    int32_t record = data[i + 1] % 8;
    if (data[i + 2] & 1) db::InsertKey(f, record + 1, key);
    else db::RemoveKey(f, record, key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  db::ResetEngineState();
  db::SetErrorReporter(Ignore);
  db::PositionedKeyPages = data[1] & 4;
  const int key_length = data[0] % 41;
  const bool dups = data[1] & 1;
  std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  if (!(data[1] & 2) && bytes.size() >= 20)
    db::StoreInt32(reinterpret_cast<uint8_t*>(bytes.data()) + 16, db::PageSize(key_length));
  const std::string path = ScratchPath();
  {
    platform::File out = platform::File::Create(path);
    out.Write(bytes.data(), int32_t(bytes.size()));
  }
  {
    db::KeyFile f;
    db::OpenKeyFile(f, path, key_length, dups);
    if (db::LastOk && !db::FatalError) {
      std::string key = db::IntToKey(int32_t(size), 2);
      int32_t record = 0;
      db::FindKey(f, key, record);
      Walk(f);
      db::SeekKey(f, key, record);
      Walk(f);
      Change(f, data, size);
      Walk(f);
      db::CloseKeyFile(f);
    }
  }
  db::ResetEngineState();
  unlink(path.c_str());
  return 0;
}
