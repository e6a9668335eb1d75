// Mapped views of the posix backend: bytes written through a view are what
// a positioned read of the file returns and the reverse, a view outlives
// neither its size nor a refusal, and moving one hands its mapping over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "common/temp_drives.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/mapped_view.h"
#include "platform/posix/test_support.h"

using testing_support::TempDrives;

TEST(PosixMappedView, ViewAndPositionedTransfersSeeTheSameBytes) {
  TempDrives drives("C");
  platform::File f = platform::File::Create("C:\\V.K1");
  const std::string start(10000, 'a');
  // The file is 10000 bytes, more than the 8192 mapped, so the view covers only its leading part.
  ASSERT_EQ(f.WriteAt(0, start.data(), int32_t(start.size())), int32_t(start.size()));
  platform::MappedView view;
  ASSERT_TRUE(view.Map(f, 8192));
  EXPECT_EQ(view.size(), 8192);
  // A byte written through the view is seen by a positioned read at once, before any Flush.
  std::memcpy(view.data() + 8000, "view", 4);
  char read[5] = {};
  EXPECT_EQ(f.ReadAt(8000, read, 4), 4);
  EXPECT_STREQ(read, "view");
  // The reverse also holds: bytes from a positioned write appear in the mapping.
  ASSERT_EQ(f.WriteAt(100, "pwrite", 6), 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(view.data()) + 100, 6), "pwrite");
  EXPECT_TRUE(view.Flush());
  EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
  EXPECT_EQ(f.Size(), 10000) << "the view grows nothing";

  // Moving leaves the source with a null data pointer, while the view moved to keeps the mapping
  // with the byte written at 8000.
  platform::MappedView moved = std::move(view);
  EXPECT_EQ(view.data(), nullptr);
  EXPECT_EQ(moved.data()[8000], 'v');
  moved.Unmap();
  f.Close();
  // After Unmap and Close, the host file holds both writes.
  const std::string bytes = TempDrives::ReadFile(drives.Host('C', "V.K1"));
  EXPECT_EQ(bytes.substr(8000, 4), "view");
  EXPECT_EQ(bytes.substr(100, 6), "pwrite");
}

TEST(PosixMappedView, RefusalsLeaveNothingMappedAndNoPendingError) {
  TempDrives drives("C");
  platform::File f = platform::File::Create("C:\\R.K1");
  ASSERT_EQ(f.WriteAt(0, "12345678", 8), 8);
  // Any result the write left is cleared, so the check below sees only what the refusals left.
  platform::TakeIoResult();
  platform::MappedView view;
  EXPECT_FALSE(view.Map(f, 0));
  // RefuseMappings forces Map to fail until it is switched off again, before the later Map.
  platform::posix::RefuseMappings(true);
  EXPECT_FALSE(view.Map(f, 8));
  platform::posix::RefuseMappings(false);
  EXPECT_EQ(view.data(), nullptr);
  EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
  platform::File closed;
  // An unopened File cannot be mapped, yet the same view object still maps f afterwards.
  EXPECT_FALSE(view.Map(closed, 8));
  ASSERT_TRUE(view.Map(f, 8));
  EXPECT_EQ(view.data()[7], '8');
}
