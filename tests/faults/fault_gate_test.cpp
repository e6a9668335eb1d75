// The posix backend's fault gate: what it counts, the faults a plan makes,
// and what a crash, as a killed process or as a power loss, leaves on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/temp_drives.h"
#include "faults/child_run.h"
#include "platform/error_codes.h"
#include "platform/file.h"
#include "platform/file_system.h"
#include "platform/listing.h"
#include "platform/mapped_view.h"
#include "platform/posix/fault_plan.h"

namespace faults_test {
namespace {

namespace f = platform::posix::faults;
using testing_support::TempDrives;

class FaultGateTest : public ::testing::Test {
 protected:
  ~FaultGateTest() override { f::ClearPlan(); }
  std::string Host(const std::string& name) const { return drives_.Host('C', name); }
  std::string Bytes(const std::string& name) const { return TempDrives::ReadFile(Host(name)); }
  void Put(const std::string& name, const std::string& bytes) const { TempDrives::WriteFile(Host(name), bytes); }
  TempDrives drives_{"C"};
};

// OLD.TXT opened and mapped whole, for the cases of transfers through a view.
struct MappedOld {
  platform::File file = platform::File::Open("C:\\OLD.TXT", platform::Access::kReadWrite);
  platform::MappedView view;
  MappedOld() { view.Map(file, file.Size()); }
};

// A 3-byte file written whole, as a write that a plan may fail.
bool WriteAbc(const std::string& path) {
  platform::File file = platform::File::Create(path);
  return file.is_open() && file.Write("abc", 3) == 3;
}

TEST_F(FaultGateTest, EveryKindOfOperationIsCountedOnceAndThoseThatChangeTheDiskAsChanges) {
  Put("OLD.TXT", "old");
  struct Case {
    const char* what;
    f::Op op;
    bool changes;
    std::function<bool()> run;
  };
  const Case cases[] = {
      {"open", f::Op::kOpen, false, [] { return platform::File::Open("C:\\OLD.TXT", platform::Access::kRead).is_open(); }},
      {"create", f::Op::kCreate, true, [] { return platform::File::Create("C:\\NEW.TXT").is_open(); }},
      {"read", f::Op::kRead, false,
       [] {
         platform::File file = platform::File::Open("C:\\OLD.TXT", platform::Access::kRead);
         char buffer[3];
         return file.ReadAt(0, buffer, 3) == 3;
       }},
      {"write", f::Op::kWrite, true,
       [] {
         platform::File file = platform::File::Open("C:\\OLD.TXT", platform::Access::kReadWrite);
         return file.Write("x", 1) == 1;
       }},
      {"flush", f::Op::kFlush, true,
       [] { return platform::File::Open("C:\\OLD.TXT", platform::Access::kReadWrite).Flush(); }},
      {"folder flush", f::Op::kFlush, true, [] { return platform::FlushFolder("C:\\"); }},
      {"truncate", f::Op::kTruncate, true,
       [] { return platform::File::Open("C:\\OLD.TXT", platform::Access::kReadWrite).Truncate(1); }},
      {"rename", f::Op::kRename, true, [] { return platform::RenameFile("C:\\OLD.TXT", "C:\\MOVED.TXT"); }},
      {"replace", f::Op::kRename, true, [] { return platform::ReplaceFile("C:\\MOVED.TXT", "C:\\OLD.TXT"); }},
      {"attributes read", f::Op::kAttributes, false, [] { return platform::GetAttributes("C:\\OLD.TXT") > 0; }},
      {"attributes set", f::Op::kAttributes, true,
       [] { return platform::SetAttributes("C:\\OLD.TXT", platform::kArchive); }},
      {"date read", f::Op::kDates, false,
       [] { return platform::File::Open("C:\\OLD.TXT", platform::Access::kRead).GetDosDateTime() > 0; }},
      {"date set", f::Op::kDates, true,
       [] { return platform::File::Open("C:\\OLD.TXT", platform::Access::kRead).SetDosDateTime(0x5A210000); }},
      {"listing", f::Op::kListing, false,
       [] {
         platform::Listing listing;
         platform::FoundEntry entry;
         return listing.First("C:\\*.*", 0, entry) == 0;
       }},
      {"make folder", f::Op::kFolder, true, [] { return platform::CreateDir("C:\\SUB"); }},
      {"remove folder", f::Op::kFolder, true, [] { return platform::RemoveDir("C:\\SUB"); }},
      {"delete", f::Op::kDelete, true, [] { return platform::DeleteFile("C:\\NEW.TXT"); }},
      {"map", f::Op::kMap, false, [] { return MappedOld().view.data() != nullptr; }},
      {"read through a view", f::Op::kRead, false, [] { return MappedOld().view.ForReading(0, 1) != nullptr; }},
      {"write through a view", f::Op::kWrite, true, [] { return MappedOld().view.ForWriting(0, 1) != nullptr; }},
      {"flush of a view", f::Op::kFlush, true, [] { return MappedOld().view.Flush(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the case needs opened first is counted too: count the case's own
    // kind alone.
    f::ResetTally();
    ASSERT_TRUE(c.run());
    const f::Tally& tally = f::Counted();
    EXPECT_EQ(tally.per_op[int(c.op)], 1);
    EXPECT_EQ(tally.changes, c.changes ? 1 : 0);
  }
}

TEST_F(FaultGateTest, TheSingledOutOperationFailsWithTheChosenErrorAndDoesNothing) {
  Put("DATA.TXT", "old");
  const int errors[] = {platform::kDiskFull, platform::kWriteFault, platform::kAccessDenied, platform::kNotReady,
                        platform::kReadFault};
  for (int error : errors) {
    SCOPED_TRACE(error);
    platform::File file = platform::File::Open("C:\\DATA.TXT", platform::Access::kReadWrite);
    ASSERT_TRUE(file.is_open());
    f::Install(f::FailAt(2, error, f::Op::kWrite));
    EXPECT_EQ(file.WriteAt(0, "n", 1), 1) << "the first write passes";
    EXPECT_EQ(file.WriteAt(1, "ew", 2), -1);
    EXPECT_EQ(platform::TakeIoResult(), error);
    EXPECT_EQ(file.WriteAt(2, "w", 1), 1) << "and the third";
    f::ClearPlan();
    file.Close();
    EXPECT_EQ(Bytes("DATA.TXT"), "nlw") << "the failed write left its bytes alone";
    Put("DATA.TXT", "old");
  }
}

// A view's transfers fail as positioned ones do; a map the gate fails is a
// refusal (the engine then goes positioned), with no error pending.
TEST_F(FaultGateTest, TransfersThroughAViewFailAsPositionedOnesAndAFailedMapIsARefusal) {
  Put("OLD.TXT", "old");
  struct Case {
    const char* what;
    f::FaultPlan plan;
    int error;
    std::function<bool(MappedOld&)> run;
  };
  const Case cases[] = {
      {"read", f::FailAt(1, platform::kReadFault, f::Op::kRead), platform::kReadFault,
       [](MappedOld& m) { return m.view.ForReading(0, 3) != nullptr; }},
      {"write", f::FailAt(1, platform::kWriteFault, f::Op::kWrite), platform::kWriteFault,
       [](MappedOld& m) { return m.view.ForWriting(0, 3) != nullptr; }},
      {"write cut short", f::ShortAt(1, f::Op::kWrite), platform::kDiskFull,
       [](MappedOld& m) { return m.view.ForWriting(0, 3) != nullptr; }},
      {"flush", f::FailAt(1, platform::kNotReady, f::Op::kFlush), platform::kNotReady,
       [](MappedOld& m) { return m.view.Flush(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MappedOld mapped;
    ASSERT_EQ(mapped.view.size(), 3);
    f::Install(c.plan);
    EXPECT_FALSE(c.run(mapped));
    EXPECT_EQ(platform::TakeIoResult(), c.error);
    f::ClearPlan();
  }
  f::Install(f::FailAt(1, platform::kNotReady, f::Op::kMap));
  MappedOld refused;
  EXPECT_EQ(refused.view.data(), nullptr);
  EXPECT_EQ(platform::TakeIoResult(), platform::kOk);
}

TEST_F(FaultGateTest, OperationsOfAnyKindAreCountedTowardsAPlanWithoutAKind) {
  struct Case {
    int64_t at;
    const char* failed;  // the step that fails
  };
  const Case cases[] = {{1, "create"}, {2, "write"}, {3, "rename"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failed);
    f::Install(f::FailAt(c.at, platform::kNotReady));
    std::string failed = "none";
    platform::File file = platform::File::Create("C:\\A.TMP");
    if (!file.is_open()) failed = "create";
    else if (file.Write("abc", 3) != 3) failed = "write";
    file.Close();
    if (failed == "none" && !platform::ReplaceFile("C:\\A.TMP", "C:\\A.TXT")) failed = "rename";
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(platform::TakeIoResult(), platform::kNotReady);
    f::ClearPlan();
    platform::DeleteFile("C:\\A.TMP");
  }
}

// A short read is the host's (a signal, a network share): the platform
// reads on for the rest, so its callers see fewer bytes only at the end.
TEST_F(FaultGateTest, AShortReadIsReadOnToTheEndAndAShortWriteReportsAFullDisk) {
  Put("DATA.TXT", "0123456789");
  platform::File file = platform::File::Open("C:\\DATA.TXT", platform::Access::kReadWrite);
  for (const bool positioned : {true, false}) {
    SCOPED_TRACE(positioned ? "ReadAt" : "Read");
    f::Install(f::ShortAt(1, f::Op::kRead));
    char buffer[12] = {};
    ASSERT_TRUE(file.Seek(0));
    EXPECT_EQ(positioned ? file.ReadAt(0, buffer, 12) : file.Read(buffer, 12), 10);
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    EXPECT_EQ(f::Counted().per_op[int(f::Op::kRead)], 3) << "half, the rest, then the end of the file";
  }
  f::Install(f::ShortAt(1, f::Op::kWrite));
  EXPECT_EQ(file.WriteAt(0, "abcdef", 6), 3);
  EXPECT_EQ(platform::TakeIoResult(), platform::kDiskFull);
  f::ClearPlan();
  file.Close();
  EXPECT_EQ(Bytes("DATA.TXT"), "abc3456789");
}

TEST_F(FaultGateTest, ADiskThatFillsUpCutsTheWriteThatCrossesTheBudgetAndRefusesEveryLaterOne) {
  platform::File file = platform::File::Create("C:\\BIG.DAT");
  f::Install(f::FullAfter(70000));
  const std::string block(65536, 'x');
  EXPECT_EQ(file.Write(block.data(), int32_t(block.size())), 65536);
  EXPECT_EQ(file.Write(block.data(), int32_t(block.size())), 70000 - 65536);
  EXPECT_EQ(platform::TakeIoResult(), platform::kDiskFull);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(file.Write("y", 1), -1);
    EXPECT_EQ(platform::TakeIoResult(), platform::kDiskFull);
  }
  EXPECT_EQ(f::Counted().written_before[1], 65536);
  f::ClearPlan();
  file.Close();
  EXPECT_EQ(Bytes("BIG.DAT").size(), 70000u);
}

TEST_F(FaultGateTest, AKilledProcessStopsBeforeTheNthChangeAndKeepsEverythingWrittenBefore) {
  Put("KEEP.TXT", "kept");
  // Changes: create A, write A, create B (the crash point), write B.
  const int status = RunInChild(f::CrashAt(f::CrashKind::kKill, 3), [] {
    WriteAbc("C:\\A.TXT");
    WriteAbc("C:\\B.TXT");
    return 0;
  });
  EXPECT_EQ(status, f::kCrashedStatus);
  EXPECT_EQ(Bytes("A.TXT"), "abc");
  EXPECT_FALSE(TempDrives::Exists(Host("B.TXT")));
  EXPECT_EQ(Bytes("KEEP.TXT"), "kept");
  EXPECT_EQ(f::Counted().changes, 3);
}

TEST_F(FaultGateTest, ARunWithoutAPlanEndsWithItsOwnStatusAndCountsItsOperations) {
  EXPECT_EQ(RunInChild([] { return WriteAbc("C:\\A.TXT") ? 7 : 1; }), 7);
  EXPECT_EQ(f::Counted().changes, 2);
  EXPECT_EQ(f::Counted().bytes_written, 3);
}

// The old and the new bytes of a file of many sectors, across more than one
// 64 KB block: every 512-byte sector of the new one differs.
struct TwoVersions {
  std::string old_bytes, new_bytes;
  TwoVersions() {
    for (int i = 0; i < 300 * 512; ++i) {
      old_bytes += char('a' + i % 512 % 26);
      new_bytes += char('A' + i % 512 % 26);
    }
    new_bytes += std::string(1000, '+');  // and it grew
  }
};

// True when each sector of `after` is the same sector of one of the versions
// (zeros past the end of the one it came from).
bool SectorsFromEither(const std::string& after, const TwoVersions& v) {
  if (after.size() != v.old_bytes.size() && after.size() != v.new_bytes.size()) return false;
  for (size_t at = 0; at < after.size(); at += 512) {
    const std::string sector = after.substr(at, 512);
    auto same = [&](const std::string& from) {
      std::string expected = at < from.size() ? from.substr(at, 512) : "";
      expected.resize(sector.size(), '\0');
      return sector == expected;
    };
    if (!same(v.old_bytes) && !same(v.new_bytes)) return false;
  }
  return true;
}

// Writes the new version over the old one; flushes it when asked, then
// renames NOTE.TMP over NOTE.TXT, flushing the folder when asked, and ends
// at the next change.
int Rewrite(const TwoVersions& v, bool flush_file, bool flush_folder) {
  platform::File file = platform::File::Open("C:\\DATA.DAT", platform::Access::kReadWrite);
  if (file.WriteAt(0, v.new_bytes.data(), int32_t(v.new_bytes.size())) != int32_t(v.new_bytes.size())) return 1;
  if (flush_file && !file.Flush()) return 1;
  file.Close();
  if (!platform::ReplaceFile("C:\\NOTE.TMP", "C:\\NOTE.TXT")) return 1;
  if (flush_folder && !platform::FlushFolder("C:\\")) return 1;
  platform::CreateDir("C:\\AFTER");  // the crash point
  return 0;
}

// The old files in place, then Rewrite in a child under the plan, flushing
// both the file and the folder or neither; the child's status.
int CrashedRewrite(const TempDrives& drives, const TwoVersions& v, const f::CrashPlan& plan, bool flushed) {
  TempDrives::WriteFile(drives.Host('C', "DATA.DAT"), v.old_bytes);
  TempDrives::WriteFile(drives.Host('C', "NOTE.TXT"), "old note");
  TempDrives::WriteFile(drives.Host('C', "NOTE.TMP"), "new note");
  return RunInChild(plan, [&] { return Rewrite(v, flushed, flushed); });
}

TEST_F(FaultGateTest, APowerLossKeepsOrLosesEachUnflushedSectorAndMayUndoARenameWhoseFolderWasNotFlushed) {
  const TwoVersions v;
  int torn = 0, undone = 0, kept = 0;
  for (uint32_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_EQ(CrashedRewrite(drives_, v, f::CrashAt(f::CrashKind::kPowerLoss, 3, seed), false), f::kCrashedStatus);
    const std::string after = Bytes("DATA.DAT");
    EXPECT_TRUE(SectorsFromEither(after, v));
    torn += after != v.old_bytes && after != v.new_bytes;
    if (Bytes("NOTE.TXT") == "old note") {
      ++undone;
      EXPECT_EQ(Bytes("NOTE.TMP"), "new note");
    } else {
      ++kept;
      EXPECT_EQ(Bytes("NOTE.TXT"), "new note");
      EXPECT_FALSE(TempDrives::Exists(Host("NOTE.TMP")));
    }
  }
  EXPECT_GT(torn, 0);
  EXPECT_GT(undone, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(FaultGateTest, APowerLossKeepsWhatAFlushCoveredAndARenameWhoseFolderWasFlushed) {
  const TwoVersions v;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    ASSERT_EQ(CrashedRewrite(drives_, v, f::CrashAt(f::CrashKind::kPowerLoss, 5, seed), true), f::kCrashedStatus);
    EXPECT_EQ(Bytes("DATA.DAT"), v.new_bytes);
    EXPECT_EQ(Bytes("NOTE.TXT"), "new note");
    EXPECT_FALSE(TempDrives::Exists(Host("NOTE.TMP")));
  }
}

// Bytes written through a view are the file's as positioned ones are: a
// power loss keeps or loses each unflushed sector of them.
TEST_F(FaultGateTest, APowerLossKeepsOrLosesEachSectorWrittenThroughAViewAndNotFlushed) {
  TwoVersions v;
  v.new_bytes.resize(v.old_bytes.size());
  int torn = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    Put("DATA.DAT", v.old_bytes);
    const int status = RunInChild(f::CrashAt(f::CrashKind::kPowerLoss, 2, seed), [&] {
      platform::File file = platform::File::Open("C:\\DATA.DAT", platform::Access::kReadWrite);
      platform::MappedView view;
      if (!view.Map(file, file.Size())) return 1;
      uint8_t* into = view.ForWriting(0, int32_t(v.new_bytes.size()));
      if (into == nullptr) return 1;
      std::memcpy(into, v.new_bytes.data(), v.new_bytes.size());
      platform::CreateDir("C:\\AFTER");  // the crash point
      return 0;
    });
    ASSERT_EQ(status, f::kCrashedStatus);
    const std::string after = Bytes("DATA.DAT");
    EXPECT_TRUE(SectorsFromEither(after, v));
    torn += after != v.old_bytes && after != v.new_bytes;
  }
  EXPECT_GT(torn, 0);
}

TEST_F(FaultGateTest, AKilledProcessLosesNothingItWrote) {
  const TwoVersions v;
  ASSERT_EQ(CrashedRewrite(drives_, v, f::CrashAt(f::CrashKind::kKill, 3), false), f::kCrashedStatus);
  EXPECT_EQ(Bytes("DATA.DAT"), v.new_bytes);
  EXPECT_EQ(Bytes("NOTE.TXT"), "new note");
}

}  // namespace
}  // namespace faults_test
