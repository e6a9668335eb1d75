// Header values read from files not open through the engine: what a missing
// file, a short one and one that is there but cannot be read each answer.
#include <filesystem>
#include <optional>

#include "db/engine/header_peek.h"
#include "engine_fixture.h"
#include "platform/error_codes.h"

namespace engine_test {
namespace {

class HeaderPeekTest : public EngineTest {};

// A file that is there but unreadable must not pass for a missing one where
// the answer decides how a file is opened (its stored record size).
TEST_F(HeaderPeekTest, AFileThatIsThereButUnreadableIsNoMissingOne) {
  std::string header(24, '\0');
  PutInt32(header, 16, 329);
  PutBytes("TOURN.DAT", header);
  PutBytes("SHORT.DAT", std::string(10, '\x7F'));
  std::filesystem::create_directories(Host("FOLDER.DAT"));
  struct Case {
    const char* name;
    std::optional<int32_t> read;  // ReadHeaderInt at offset 16
    int32_t error;                // IoError after it
    int32_t peeked;               // PeekHeaderInt there
  };
  const Case cases[] = {
      {"TOURN.DAT", 329, 0, 329},
      {"MISSING.DAT", 0, 0, 0},
      {"NOFOLDER\\MISSING.DAT", 0, 0, 0},
      {"SHORT.DAT", 0, 0, 0},
      {"FOLDER.DAT", std::nullopt, platform::kAccessDenied, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::IoError = 0;
    EXPECT_EQ(db::ReadHeaderInt(Dos(c.name), 16), c.read);
    EXPECT_EQ(db::IoError, c.error);
    EXPECT_EQ(db::PeekHeaderInt(Dos(c.name), 16), c.peeked);
    EXPECT_EQ(platform::TakeIoResult(), platform::kOk) << "no failure is left pending";
  }
  EXPECT_TRUE(reports().empty()) << "neither reports";
}

}  // namespace
}  // namespace engine_test
