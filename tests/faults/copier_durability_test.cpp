// The copier under power losses at each of its changes: a copy that replaces
// a file leaves the old file or the new one whole, whatever the losses.
#include <gtest/gtest.h>

#include "common/temp_drives.h"
#include "faults/child_run.h"
#include "platform/posix/fault_plan.h"
#include "setup/file_copier.h"
#include "setup/package_bytes.h"

namespace faults_test {
namespace {

namespace f = platform::posix::faults;
using testing_support::TempDrives;

// Without a flush before the rename, a power loss just after it kept the
// new name with the new bytes unwritten: the old file was gone and the new
// one cut short.
TEST(CopierDurability, APowerLossAfterAReplacingCopyLeavesTheOldFileOrTheNewOneWhole) {
  TempDrives drives("C");
  const std::string old_bytes = package_bytes::Pattern(70000, 1), new_bytes = package_bytes::Pattern(150000, 2);
  auto copy = [] { return setup::CopyFileSpan("C:\\NEW.DAT", "C:\\TARGET.DAT", 0, 0, 0, false); };
  auto start = [&] {
    TempDrives::WriteFile(drives.Host('C', "NEW.DAT"), new_bytes);
    TempDrives::WriteFile(drives.Host('C', "TARGET.DAT"), old_bytes);
  };
  start();
  ASSERT_EQ(RunInChild(copy), setup::kCopied);
  const int64_t changes = f::Counted().changes;
  ASSERT_GT(changes, 4);
  for (int64_t at = 1; at <= changes; ++at) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE("change " + std::to_string(at) + ", seed " + std::to_string(seed));
      start();
      ASSERT_EQ(RunInChild(f::CrashAt(f::CrashKind::kPowerLoss, at, seed), copy), f::kCrashedStatus);
      const std::string after = TempDrives::ReadFile(drives.Host('C', "TARGET.DAT"));
      EXPECT_TRUE(after == old_bytes || after == new_bytes) << "TARGET.DAT holds " << after.size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace faults_test
