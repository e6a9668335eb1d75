// The file copier: result codes, chunks, dates and attributes, CancelFlag.
#include "setup/file_copier.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <utime.h>

#include <optional>
#include <vector>

#include "common/temp_drives.h"
#include "package_bytes.h"
#include "platform/dos_time.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "setup/setup_state.h"
#include "ui/headless/headless.h"

using testing_support::TempDrives;

namespace {

constexpr uint32_t kGivenDate = 0x5A8C6000;

class FileCopierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setup::ResetSetupState();
    setup::FailedCopy = {};
  }
  void TearDown() override { setup::FailedCopy = {}; }

  // A source file on C: with the given bytes.
  std::string Source(const std::string& name, const std::string& bytes) {
    TempDrives::WriteFile(drives_.Host('C', name), bytes);
    return "C:\\" + name;
  }
  std::string Read(const std::string& name) { return TempDrives::ReadFile(drives_.Host('C', name)); }
  bool Exists(const std::string& name) { return TempDrives::Exists(drives_.Host('C', name)); }
  int32_t DateOf(const std::string& path) {
    return platform::File::Open(path, platform::Access::kRead).GetDosDateTime();
  }

  TempDrives drives_{"C"};
};

TEST_F(FileCopierTest, WholeFileInChunksWithSourceDateAndAttributes) {
  std::string bytes = package_bytes::Pattern(10000);
  std::string source = Source("SRC.DAT", bytes);
  ASSERT_TRUE(platform::SetAttributes(source, platform::kHidden | platform::kArchive));
  // A pump per chunk, while the copy is under the temporary name and the
  // target is not there yet.
  int pumps_while_partial = 0;
  ui::headless::OnPump([&] {
    pumps_while_partial += Exists(setup::kCopyTemporaryName) && !Exists("DST.DAT");
  });
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\DST.DAT", 0, 0, 0, false), setup::kCopied);
  EXPECT_EQ(pumps_while_partial, 3);
  EXPECT_EQ(ui::headless::PumpCount(), 3);
  EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
  EXPECT_EQ(Read("DST.DAT"), bytes);
  EXPECT_EQ(DateOf("C:\\DST.DAT"), DateOf(source));
  EXPECT_EQ(platform::GetAttributes("C:\\DST.DAT"), platform::kHidden | platform::kArchive);
  EXPECT_FALSE(setup::CancelFlag);
}

// Copies that cross several of the target's write blocks and end inside
// one, or on a block's edge: a pump per chunk, every byte in place, the
// date stamped after the last block, the append still appending.
TEST_F(FileCopierTest, CopiesCrossingWriteBlocks) {
  struct Case {
    const char* what;
    size_t size;
    bool append;
  } cases[] = {
      {"three blocks and part of a fourth", 3 * size_t(setup::kWriteBlock) + 5000, false},
      {"two whole blocks", 2 * size_t(setup::kWriteBlock), false},
      {"a block less a byte", size_t(setup::kWriteBlock) - 1, false},
      {"appended across blocks", 2 * size_t(setup::kWriteBlock) + 77, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::headless::Reset();
    const std::string bytes = package_bytes::Pattern(c.size, 5);
    std::string source = Source("SRC.DAT", bytes);
    Source("DST.DAT", "head-");
    EXPECT_EQ(setup::CopyFileSpan(source, "C:\\DST.DAT", 0, 0, kGivenDate, c.append), setup::kCopied);
    EXPECT_EQ(ui::headless::PumpCount(), int((c.size + setup::kCopyChunk - 1) / setup::kCopyChunk));
    EXPECT_EQ(Read("DST.DAT"), (c.append ? "head-" : "") + bytes);
    EXPECT_EQ(DateOf("C:\\DST.DAT"), int32_t(kGivenDate));
    EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
  }
}

TEST_F(FileCopierTest, ChunkCountsAndSpans) {
  struct Case {
    const char* what;
    size_t source_size;
    int32_t offset, size;
    int pumps;
    size_t from, length;  // the expected target: bytes from..from+length of the source
  } cases[] = {
      {"exactly two chunks: no third read", 8192, 0, 0, 2, 0, 8192},
      {"empty source", 0, 0, 0, 1, 0, 0},
      {"one short chunk", 100, 0, 0, 1, 0, 100},
      {"offset and size out of a large file", 70000, 58000, 1000, 1, 58000, 1000},
      {"size of whole chunks", 20000, 100, 8192, 2, 100, 8192},
      {"negative offset and size: the whole file", 5000, -3, -1, 2, 0, 5000},
      {"source shorter than offset plus size: short target", 5000, 4000, 4096, 1, 4000, 1000},
      {"offset past the end: empty target", 5000, 6000, 0, 1, 5000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = package_bytes::Pattern(c.source_size, 3);
    std::string source = Source("SRC.DAT", bytes);
    ui::headless::Reset();
    EXPECT_EQ(setup::CopyFileSpan(source, "C:\\DST.DAT", c.offset, c.size, kGivenDate, false), setup::kCopied);
    EXPECT_EQ(ui::headless::PumpCount(), c.pumps);
    EXPECT_EQ(Read("DST.DAT"), bytes.substr(std::min(c.from, bytes.size()), c.length));
    EXPECT_EQ(DateOf("C:\\DST.DAT"), int32_t(kGivenDate));
  }
}

TEST_F(FileCopierTest, ReadOnlySourceGivesReadOnlyTarget) {
  std::string source = Source("RO.DAT", "read only");
  ASSERT_TRUE(platform::SetAttributes(source, platform::kReadOnly | platform::kArchive));
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\COPY.DAT", 0, 0, 0, false), setup::kCopied);
  EXPECT_EQ(Read("COPY.DAT"), "read only");
  EXPECT_EQ(platform::GetAttributes("C:\\COPY.DAT"), platform::kReadOnly | platform::kArchive);
}

TEST_F(FileCopierTest, PackageEntryGetsArchiveOnly) {
  std::string part = Source("DISK2.BIN", "0123456789");
  ASSERT_TRUE(platform::SetAttributes(part, platform::kReadOnly | platform::kHidden));
  EXPECT_EQ(setup::CopyPackageEntry(part, "C:\\ENTRY", 2, 5, kGivenDate), setup::kCopied);
  EXPECT_EQ(Read("ENTRY"), "23456");
  EXPECT_EQ(platform::GetAttributes("C:\\ENTRY"), platform::kArchive);
  EXPECT_EQ(DateOf("C:\\ENTRY"), int32_t(kGivenDate));
}

TEST_F(FileCopierTest, PackageEntryIsCheckedAgainstItsListedCrc) {
  // The entry's 10,000 bytes lie at 4 in the part; an older file is there.
  const std::string bytes = package_bytes::Pattern(10000, 7);
  std::string part = Source("DISK2.BIN", "head" + bytes);
  const uint32_t crc = package_bytes::Crc(bytes);
  struct Case {
    const char* what;
    std::optional<uint32_t> expected;
    int32_t size;
    int result;
    std::string target;  // afterwards
  } cases[] = {
      {"the listed CRC", crc, 10000, setup::kCopied, bytes},
      {"no CRC listed", std::nullopt, 10000, setup::kCopied, bytes},
      {"another CRC", crc ^ 1, 10000, setup::kDamaged, "old file"},
      {"the part ends inside the entry", package_bytes::Crc(bytes), 10001, setup::kDamaged, "old file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup::ResetSetupState();
    setup::FailedCopy = {};
    Source("DST.DAT", "old file");
    setup::CopyCheck check;
    check.expected = c.expected;
    EXPECT_EQ(setup::CopyPackageEntry(part, "C:\\DST.DAT", 4, c.size, kGivenDate, &check), c.result);
    EXPECT_EQ(Read("DST.DAT"), c.target);
    EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
    EXPECT_EQ(check.crc, crc);  // of what was copied, checked or not
    EXPECT_EQ(check.copied, 10000);
    EXPECT_EQ(setup::CancelFlag, c.result != setup::kCopied);
    EXPECT_EQ(setup::FailedCopy.message, c.result == setup::kCopied ? "" : "File DST.DAT is damaged.");
  }
}

TEST_F(FileCopierTest, CopiesAreReadBackOnlyWhileAsked) {
  std::string source = Source("SRC.DAT", package_bytes::Pattern(9000));
  std::vector<std::string> read_back;
  bool change = false;
  setup::SetBeforeReadBack([&](const std::string& written) {
    read_back.push_back(written);
    if (change) TempDrives::WriteFile(drives_.Host('C', setup::kCopyTemporaryName), package_bytes::Pattern(9000, 2));
  });
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\PLAIN.DAT", 0, 0, 0, false), setup::kCopied);
  EXPECT_TRUE(read_back.empty());
  {
    setup::ReadBackCopies verified;
    EXPECT_EQ(setup::CopyFileSpan(source, "C:\\READ.DAT", 0, 0, 0, false), setup::kCopied);
    EXPECT_EQ(read_back, std::vector<std::string>{std::string("C:\\") + setup::kCopyTemporaryName});
    // A medium that gives back other bytes: the copy fails, the older file stays.
    Source("BAD.DAT", "older");
    change = true;
    EXPECT_EQ(setup::CopyFileSpan(source, "C:\\BAD.DAT", 0, 0, 0, false), setup::kReadBackDiffers);
    EXPECT_EQ(Read("BAD.DAT"), "older");
    EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
    EXPECT_EQ(setup::FailedCopy.message, "Copying C:\\BAD.DAT failed.");
  }
  setup::SetBeforeReadBack(nullptr);
  setup::ResetSetupState();
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\AFTER.DAT", 0, 0, 0, false), setup::kCopied);
  EXPECT_EQ(read_back.size(), 2u);
}

TEST_F(FileCopierTest, ReadBackComparesLengthAndCrc) {
  const std::string bytes = package_bytes::Pattern(5000, 3);
  Source("FILE.DAT", bytes);
  const uint32_t crc = package_bytes::Crc(bytes);
  EXPECT_TRUE(setup::ReadBackMatches("C:\\FILE.DAT", 5000, crc));
  EXPECT_FALSE(setup::ReadBackMatches("C:\\FILE.DAT", 4999, crc));
  EXPECT_FALSE(setup::ReadBackMatches("C:\\FILE.DAT", 5000, crc ^ 1));
  EXPECT_FALSE(setup::ReadBackMatches("C:\\NONE.DAT", 0, 0));
  // A Cancel during the read-back is no match.
  ui::headless::OnPump([] { setup::CancelFlag = true; });
  EXPECT_FALSE(setup::ReadBackMatches("C:\\FILE.DAT", 5000, crc));
}

TEST_F(FileCopierTest, AppendAddsToTheEnd) {
  std::string source = Source("MORE", "tail");
  Source("TARGET", "head-");
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\TARGET", 0, 0, 0, true), setup::kCopied);
  EXPECT_EQ(Read("TARGET"), "head-tail");
  // Appending to a missing target creates it.
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\NEW", 0, 0, 0, true), setup::kCopied);
  EXPECT_EQ(Read("NEW"), "tail");
}

TEST_F(FileCopierTest, SameFileTwiceDoesNothing) {
  std::string source = Source("SAME.DAT", "keep me");
  ASSERT_TRUE(platform::SetAttributes(source, platform::kReadOnly | platform::kHidden));
  int32_t date = DateOf(source);
  for (const char* target : {"C:\\SAME.DAT", "c:\\same.dat", "C:\\.\\SAME.DAT"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(setup::CopyFileSpan(source, target, 0, 0, kGivenDate, false), setup::kCopied);
    EXPECT_EQ(Read("SAME.DAT"), "keep me");
    EXPECT_EQ(platform::GetAttributes(source), platform::kReadOnly | platform::kHidden);
    EXPECT_EQ(DateOf(source), date);
  }
  EXPECT_EQ(ui::headless::PumpCount(), 0);
  EXPECT_FALSE(setup::CancelFlag);
}

TEST_F(FileCopierTest, IsSameFile) {
  Source("A.DAT", "a");
  Source("B.DAT", "a");
  EXPECT_TRUE(setup::IsSameFile("C:\\A.DAT", "c:\\a.dat"));
  EXPECT_FALSE(setup::IsSameFile("C:\\A.DAT", "C:\\B.DAT"));
  EXPECT_FALSE(setup::IsSameFile("C:\\A.DAT", "C:\\NONE"));
  EXPECT_FALSE(setup::IsSameFile("C:\\NONE", "C:\\NONE"));
}

// Failures, with what each leaves behind.
TEST_F(FileCopierTest, FailuresAndCancelFlag) {
  struct Case {
    const char* what;
    std::string source, target;
    int expected;
    bool cancel;
  } cases[] = {
      {"missing source", "C:\\NONE.DAT", "C:\\OUT.DAT", setup::kSourceUnusable, false},
      {"source on a drive that is not ready", "A:\\X.DAT", "C:\\OUT.DAT", setup::kSourceUnusable, false},
      {"folder of the target missing", "C:\\SRC.DAT", "C:\\NODIR\\OUT.DAT", setup::kTargetUnusable, true},
      {"target is a folder", "C:\\SRC.DAT", "C:\\FOLDER", setup::kTargetUnusable, true},
      {"read fails", "/proc/self/mem", "C:\\OUT.DAT", setup::kReadFailed, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup::ResetSetupState();
    setup::FailedCopy = {};
    Source("SRC.DAT", "data");
    TempDrives::WriteFile(drives_.Host('C', "FOLDER/INSIDE"), "x");
    EXPECT_EQ(setup::CopyFileSpan(c.source, c.target, 0, 100, kGivenDate, false), c.expected);
    EXPECT_EQ(setup::CancelFlag, c.cancel);
    EXPECT_EQ(setup::FailedCopy.path, c.cancel ? c.target : "");
    EXPECT_FALSE(Exists("OUT.DAT"));
    EXPECT_FALSE(Exists("NODIR"));
  }
}

TEST_F(FileCopierTest, UnopenableSourceLeavesAnExistingTarget) {
  // A folder lists and has attributes but cannot be opened for reading.
  TempDrives::WriteFile(drives_.Host('C', "DIRSRC/X"), "x");
  Source("OLD.DAT", "earlier installation");
  EXPECT_EQ(setup::CopyFileSpan("C:\\DIRSRC", "C:\\OLD.DAT", 0, 0, 0, false), setup::kSourceUnusable);
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_EQ(Read("OLD.DAT"), "earlier installation");
}

TEST_F(FileCopierTest, NoDateRemovesTheTarget) {
  std::string source = Source("OLD.DAT", "from 1975");
  struct utimbuf times = {170000000, 170000000};  // 1975: no DOS date
  ASSERT_EQ(utime(drives_.Host('C', "OLD.DAT").c_str(), &times), 0);
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\OUT.DAT", 0, 0, 0, false), setup::kNoDate);
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_FALSE(Exists("OUT.DAT"));
  // A given date needs none from the source.
  setup::ResetSetupState();
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\OUT.DAT", 0, 0, kGivenDate, false), setup::kCopied);
  EXPECT_EQ(Read("OUT.DAT"), "from 1975");
}

TEST_F(FileCopierTest, FailedAppendRemovesTheWholeTarget) {
  std::string source = Source("OLD.DAT", "from 1975");
  struct utimbuf times = {170000000, 170000000};
  ASSERT_EQ(utime(drives_.Host('C', "OLD.DAT").c_str(), &times), 0);
  Source("LOG.DAT", "before");
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\LOG.DAT", 0, 0, 0, true), setup::kNoDate);
  EXPECT_FALSE(Exists("LOG.DAT"));
}

TEST_F(FileCopierTest, CancelDuringACopyRemovesThePartialTarget) {
  std::string source = Source("BIG.DAT", package_bytes::Pattern(20000));
  ui::headless::OnPump([&] {
    if (ui::headless::PumpCount() == 2) setup::CancelFlag = true;
  });
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\OUT.DAT", 0, 0, 0, false), setup::kSourceUnusable);
  EXPECT_EQ(ui::headless::PumpCount(), 2);
  EXPECT_FALSE(Exists("OUT.DAT"));
  EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.path, "");  // a Cancel is no failure to report
}

// Replacing an existing file: it is replaced whole once the copy is
// complete, and is left as it was when the copy stops before.
TEST_F(FileCopierTest, ExistingTargetIsReplacedOnlyWhenTheCopyIsComplete) {
  const std::string fresh = package_bytes::Pattern(20000, 4);  // five chunks
  std::string source = Source("NEW.DAT", fresh);
  for (int cancel_at = 1; cancel_at <= 6; ++cancel_at) {  // 6: never
    SCOPED_TRACE("Cancel at pump " + std::to_string(cancel_at));
    setup::ResetSetupState();
    ui::headless::Reset();
    Source("OLD.DAT", "installed file");
    ASSERT_TRUE(platform::SetAttributes("C:\\OLD.DAT", platform::kHidden));
    bool old_seen_whole = true;
    ui::headless::OnPump([&] {
      old_seen_whole &= Read("OLD.DAT") == "installed file";
      if (ui::headless::PumpCount() == cancel_at) setup::CancelFlag = true;
    });
    int result = setup::CopyFileSpan(source, "C:\\OLD.DAT", 0, 0, kGivenDate, false);
    EXPECT_TRUE(old_seen_whole);
    EXPECT_EQ(result, cancel_at <= 5 ? setup::kSourceUnusable : setup::kCopied);
    EXPECT_EQ(Read("OLD.DAT"), cancel_at <= 5 ? "installed file" : fresh);
    EXPECT_EQ(platform::GetAttributes("C:\\OLD.DAT"), cancel_at <= 5 ? platform::kHidden : platform::kArchive);
    EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
  }
}

TEST_F(FileCopierTest, TargetThatCannotBeReplacedIsLeftAsItWas) {
  std::string source = Source("NEW.DAT", package_bytes::Pattern(10000, 4));
  Source("OLD.DAT", "read-only file");
  ASSERT_TRUE(platform::SetAttributes("C:\\OLD.DAT", platform::kReadOnly));
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\OLD.DAT", 0, 0, kGivenDate, false), setup::kTargetUnusable);
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.path, "C:\\OLD.DAT");
  EXPECT_EQ(Read("OLD.DAT"), "read-only file");
  EXPECT_EQ(platform::GetAttributes("C:\\OLD.DAT"), platform::kReadOnly);
  EXPECT_FALSE(Exists(setup::kCopyTemporaryName));
}

TEST_F(FileCopierTest, OnceCancelledEveryCopyTouchesNothing) {
  std::string source = Source("NEW.DAT", "new version");
  Source("OLD.DAT", "installed file");
  setup::CancelFlag = true;
  for (bool append : {false, true}) {
    EXPECT_EQ(setup::CopyFileSpan(source, "C:\\OLD.DAT", 0, 0, 0, append), setup::kSourceUnusable);
    EXPECT_EQ(setup::CopyFileSpan(source, "C:\\FRESH.DAT", 0, 0, 0, append), setup::kSourceUnusable);
  }
  EXPECT_EQ(Read("OLD.DAT"), "installed file");
  EXPECT_FALSE(Exists("FRESH.DAT"));
  EXPECT_EQ(ui::headless::PumpCount(), 0);
  EXPECT_EQ(setup::FailedCopy.path, "");
}

TEST_F(FileCopierTest, FirstFailureIsTheOneReported) {
  std::string source = Source("SRC.DAT", "data");
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\NODIR\\ONE", 0, 0, 0, false), setup::kTargetUnusable);
  setup::CancelFlag = false;
  EXPECT_EQ(setup::CopyFileSpan(source, "C:\\NODIR\\TWO", 0, 0, 0, false), setup::kTargetUnusable);
  EXPECT_EQ(setup::FailedCopy.path, "C:\\NODIR\\ONE");
}

// A write that fails on a full file system: a small tmpfs as drive D:.
class FullDiskTest : public FileCopierTest {
 protected:
  void SetUp() override {
    FileCopierTest::SetUp();
    mounted_ = mount("tmpfs", drives_.Host('D').c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted_) GTEST_SKIP() << "cannot mount a tmpfs here";
  }
  void TearDown() override {
    if (mounted_) umount(drives_.Host('D').c_str());
    FileCopierTest::TearDown();
  }
  TempDrives drives_{"CD"};
  bool mounted_ = false;
};

TEST_F(FullDiskTest, WriteFailsOnAFullFileSystem) {
  TempDrives::WriteFile(drives_.Host('C', "BIG.DAT"), package_bytes::Pattern(200000));
  EXPECT_EQ(setup::CopyFileSpan("C:\\BIG.DAT", "D:\\BIG.DAT", 0, 0, 0, false), setup::kWriteFailed);
  EXPECT_TRUE(setup::CancelFlag);
  EXPECT_EQ(setup::FailedCopy.path, "D:\\BIG.DAT");
  EXPECT_FALSE(TempDrives::Exists(drives_.Host('D', "BIG.DAT")));
  EXPECT_FALSE(TempDrives::Exists(drives_.Host('D', setup::kCopyTemporaryName)));
}

TEST_F(FullDiskTest, FailedWriteLeavesTheFileItWasToReplace) {
  const std::string old = package_bytes::Pattern(40000, 9);
  TempDrives::WriteFile(drives_.Host('D', "BIG.DAT"), old);
  TempDrives::WriteFile(drives_.Host('C', "BIG.DAT"), package_bytes::Pattern(40000));
  EXPECT_EQ(setup::CopyFileSpan("C:\\BIG.DAT", "D:\\BIG.DAT", 0, 0, 0, false), setup::kWriteFailed);
  EXPECT_EQ(TempDrives::ReadFile(drives_.Host('D', "BIG.DAT")), old);
  EXPECT_FALSE(TempDrives::Exists(drives_.Host('D', setup::kCopyTemporaryName)));
}

// A disk that fills up at a later write block: while the first is written
// whole, the one that crosses the end of the free space is written short
// (inside the copy, or the last block written when the copy is complete).
TEST_F(FullDiskTest, LaterBlockThatDoesNotFitFailsTheCopy) {
  struct Case {
    const char* what;
    const char* disk;
    size_t size;
    int pumps;  // before the failure: the chunks of the blocks that fit
  } cases[] = {
      {"the second block is cut short", "size=100k", 300000, 31},
      {"the last block, inside the copy's last chunk, is cut short", "size=140k", 150000, 37},
  };
  TempDrives::WriteFile(drives_.Host('D', "BIG.DAT"), "installed");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setup::ResetSetupState();
    setup::FailedCopy = {};
    ui::headless::Reset();
    ASSERT_EQ(umount(drives_.Host('D').c_str()), 0);
    ASSERT_EQ(mount("tmpfs", drives_.Host('D').c_str(), "tmpfs", 0, c.disk), 0);
    TempDrives::WriteFile(drives_.Host('D', "BIG.DAT"), "installed");
    TempDrives::WriteFile(drives_.Host('C', "BIG.DAT"), package_bytes::Pattern(c.size));
    EXPECT_EQ(setup::CopyFileSpan("C:\\BIG.DAT", "D:\\BIG.DAT", 0, 0, 0, false), setup::kWriteFailed);
    EXPECT_EQ(ui::headless::PumpCount(), c.pumps);
    EXPECT_TRUE(setup::CancelFlag);
    EXPECT_EQ(setup::FailedCopy.message, "Copying D:\\BIG.DAT failed.");
    EXPECT_EQ(TempDrives::ReadFile(drives_.Host('D', "BIG.DAT")), "installed");
    EXPECT_FALSE(TempDrives::Exists(drives_.Host('D', setup::kCopyTemporaryName)));
  }
}

}  // namespace
