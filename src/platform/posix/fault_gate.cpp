// The gate's counts and the plans it applies (fault_gate.h, fault_plan.h).
// Built only into trees configured with TM_FAULTS.
#include "platform/posix/fault_gate.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/error_codes.h"
#include "platform/posix/fault_plan.h"
#include "platform/posix/power_loss.h"

namespace platform::posix::faults {
namespace {

struct GateState {
  std::optional<FaultPlan> fault;
  std::optional<CrashPlan> crash;
  int64_t matched = 0;  // operations counted towards the fault plan's N
};

GateState& Plans() {
  static GateState state;
  return state;
}

Tally* shared_tally = nullptr;

// The tally, in a shared mapping that a forked child writes and its parent
// reads.
Tally& SharedTally() {
  if (!shared_tally) {
    void* memory = mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) std::abort();
    shared_tally = new (memory) Tally();
  }
  return *shared_tally;
}

// With TM_FAULTS_TRACE set, each operation is told on stderr with its
// index, its index among changes and what it works on: the way to find what
// a sweep's index names.
bool Tracing() {
  static const bool tracing = std::getenv("TM_FAULTS_TRACE") != nullptr;
  return tracing;
}

void Trace(Op op, Effect effect, const std::string& what) {
  if (!Tracing()) return;
  const Tally& tally = SharedTally();
  std::fprintf(stderr, "[gate] %lld%s kind %d %s\n", static_cast<long long>(tally.operations),
               effect == Effect::kChanges ? (" change " + std::to_string(tally.changes)).c_str() : "", int(op),
               what.c_str());
}

// Counts the operation; at the crash plan's point the process ends here.
void Count(Op op, Effect effect, const std::string& what) {
  Tally& tally = SharedTally();
  if (tally.operations < kKindsKept) tally.kind_of[tally.operations] = op;
  ++tally.operations;
  ++tally.per_op[int(op)];
  if (effect == Effect::kChanges) ++tally.changes;
  Trace(op, effect, what);
  if (effect != Effect::kChanges) return;
  const std::optional<CrashPlan>& crash = Plans().crash;
  if (crash && tally.changes == crash->at) {
    if (crash->kind == CrashKind::kPowerLoss) power_loss::Lose(crash->seed);
    _exit(kCrashedStatus);
  }
}

// True when this is the operation the fault plan singles out.
bool Singled(Op op) {
  GateState& plans = Plans();
  if (!plans.fault || plans.fault->kind == FaultKind::kBudget) return false;
  if (plans.fault->only && *plans.fault->only != op) return false;
  return ++plans.matched == plans.fault->at;
}

int Faulted(int error) {
  ++SharedTally().faults;
  return error;
}

// A write under a byte budget: cut at the budget, refused once it is spent.
int Budget(int32_t& count) {
  const std::optional<FaultPlan>& plan = Plans().fault;
  if (!plan || plan->kind != FaultKind::kBudget) return kOk;
  const int64_t left = plan->budget - SharedTally().bytes_written;
  if (left <= 0) return Faulted(kDiskFull);
  if (count > left) {
    count = int32_t(left);
    Faulted(kOk);
  }
  return kOk;
}

}  // namespace

int Enter(Op op, Effect effect, const std::string& host, const std::string& second) {
  Count(op, effect, host);
  if (Singled(op)) return Faulted(Plans().fault->error);
  if (!power_loss::Recording()) return kOk;
  if (op == Op::kRename) power_loss::BeforeRename(power_loss::Canonical(second));
  if (op == Op::kCreate) power_loss::BeforeChange(power_loss::Canonical(host));
  return kOk;
}

int EnterHandle(Op op, Effect effect, int fd) {
  Count(op, effect, Tracing() ? power_loss::PathOf(fd) : "");
  if (Singled(op)) return Faulted(Plans().fault->error);
  if (op == Op::kTruncate && power_loss::Recording()) power_loss::BeforeChange(power_loss::PathOf(fd));
  return kOk;
}

int EnterTransfer(Op op, int fd, int32_t& count) {
  Count(op, op == Op::kWrite ? Effect::kChanges : Effect::kReads, Tracing() ? power_loss::PathOf(fd) : "");
  if (Singled(op)) {
    if (Plans().fault->kind != FaultKind::kShort) return Faulted(Plans().fault->error);
    count /= 2;
    Faulted(kOk);
  }
  if (op != Op::kWrite) return kOk;
  Tally& tally = SharedTally();
  if (tally.per_op[int(Op::kWrite)] <= kWritesKept) tally.written_before[tally.per_op[int(Op::kWrite)] - 1] = tally.bytes_written;
  if (int error = Budget(count)) return error;
  tally.bytes_written += count;
  if (power_loss::Recording()) power_loss::BeforeChange(power_loss::PathOf(fd));
  return kOk;
}

void AfterFlush(int fd) {
  if (power_loss::Recording()) power_loss::Flushed(power_loss::PathOf(fd));
}

void AfterFolderFlush(const std::string& host) {
  if (power_loss::Recording()) power_loss::FolderFlushed(power_loss::CanonicalFolder(host));
}

void AfterRename(const std::string& from, const std::string& to) {
  if (power_loss::Recording()) power_loss::Renamed(power_loss::Canonical(from), power_loss::Canonical(to));
}

void AfterDelete(const std::string& host) {
  if (power_loss::Recording()) power_loss::Deleted(power_loss::Canonical(host));
}

void Install(const FaultPlan& plan) {
  ClearPlan();
  ResetTally();
  Plans().fault = plan;
}

void Install(const CrashPlan& plan) {
  ClearPlan();
  ResetTally();
  Plans().crash = plan;
  if (plan.kind == CrashKind::kPowerLoss) power_loss::Start();
}

void ClearPlan() {
  Plans() = GateState();
  power_loss::Stop();
}

void ResetTally() { new (&SharedTally()) Tally(); }

const Tally& Counted() { return SharedTally(); }

}  // namespace platform::posix::faults
