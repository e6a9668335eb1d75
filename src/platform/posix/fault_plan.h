// Fault plans and crash plans of the posix backend's gate (fault_gate.h),
// installed by tests in a tree built with TM_FAULTS.
//
// A fault plan singles out the N-th operation (1-based), counted over every
// kind or over one kind, and makes it
//   - fail with a chosen error (disk full, write fault, access denied, not
//     ready, read fault: any Windows error number), having done nothing;
//   - transfer only half of its bytes (a short read or write; on other kinds
//     of operation it fails with the plan's error);
// or, for a disk that fills up, lets writes through until a byte budget is
// spent: the write that crosses it is cut short, and every later write fails
// with kDiskFull.
//
// A crash plan stops the process at the N-th operation that changes the disk
// (create, write, flush, truncate, rename, delete, setting attributes or
// dates, making or removing a folder), before that operation, with
// _exit(kCrashedStatus). It is meant for a child process (fork) that runs
// the scenario; the parent then finds the files as the crash left them.
//   - kKill: a killed process. Everything written so far stays.
//   - kPowerLoss: before it exits, the child replays what a power loss would
//     lose: every file changed since its last flush gets, 512-byte sector by
//     sector, either its old or its new bytes and either its old or its new
//     size, and every rename not followed by a flush of its target's folder
//     is undone or kept. The choices come from the plan's seed, so that a
//     run is repeated exactly. Old means as of the file's last flush, or as
//     it was when the plan was installed. Deleted and created names stay as
//     they are.
//
// The counts (the tally) start again at each Install. They live in memory
// shared with child processes: call ResetTally() in the parent before it
// forks (that makes the shared memory), and read Counted() after the child
// has ended.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/posix/fault_gate.h"

namespace platform::posix::faults {

enum class FaultKind { kError, kShort, kBudget };

struct FaultPlan {
  FaultKind kind = FaultKind::kError;
  int64_t at = 1;             // the N-th operation (kError, kShort)
  std::optional<Op> only;     // counted over this kind only; any kind when empty
  int error = 101;            // kDiskFull unless chosen
  int64_t budget = 0;         // kBudget: bytes written before the disk is full
};

enum class CrashKind { kKill, kPowerLoss };

struct CrashPlan {
  CrashKind kind = CrashKind::kKill;
  int64_t at = 1;      // the N-th operation that changes the disk
  uint32_t seed = 1;   // kPowerLoss: the losses chosen
};

inline constexpr int kCrashedStatus = 86;
// The writes whose starting byte counts are kept (for budgets in sweeps),
// and the operations whose kinds are kept (for the cases a sweep found).
inline constexpr int kWritesKept = 1 << 15;
inline constexpr int kKindsKept = 1 << 15;

struct Tally {
  int64_t operations = 0;            // every operation through the gate
  int64_t changes = 0;               // those that change the disk
  int64_t per_op[kOpKinds] = {};     // by kind
  int64_t bytes_written = 0;
  int64_t faults = 0;                // operations the plan failed or cut short
  // Bytes written before the i-th write (of the first kWritesKept).
  int64_t written_before[kWritesKept] = {};
  // The kind of the i-th operation (of the first kKindsKept).
  Op kind_of[kKindsKept] = {};
};

// The plans, made.
inline FaultPlan FailAt(int64_t at, int error, std::optional<Op> only = std::nullopt) {
  FaultPlan plan;
  plan.at = at;
  plan.error = error;
  plan.only = only;
  return plan;
}
inline FaultPlan ShortAt(int64_t at, Op only) {
  FaultPlan plan = FailAt(at, 101, only);
  plan.kind = FaultKind::kShort;
  return plan;
}
inline FaultPlan FullAfter(int64_t budget) {
  FaultPlan plan;
  plan.kind = FaultKind::kBudget;
  plan.budget = budget;
  return plan;
}
inline CrashPlan CrashAt(CrashKind kind, int64_t at, uint32_t seed = 1) {
  CrashPlan plan;
  plan.kind = kind;
  plan.at = at;
  plan.seed = seed;
  return plan;
}

void Install(const FaultPlan& plan);
void Install(const CrashPlan& plan);
// No plan: the gate only counts.
void ClearPlan();

// Zeroes the tally (creating the shared memory that holds it).
void ResetTally();
const Tally& Counted();

}  // namespace platform::posix::faults
