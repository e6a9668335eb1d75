// The sweep loop: counts, plans per index, children, checks, figures.
#include "faults/sweep.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "faults/child_run.h"
#include "platform/error_codes.h"

namespace faults_test {
namespace {

namespace f = platform::posix::faults;

// The errors a failing operation is given, in turn by index.
constexpr int kErrors[] = {platform::kDiskFull, platform::kWriteFault, platform::kAccessDenied, platform::kNotReady,
                           platform::kReadFault};

// The budget trial sweeps this many writes: the counted writes, capped at kWritesKept, so a run
// with more writes only has its first kWritesKept swept.
int64_t Writes(const f::Tally& counted) { return std::min<int64_t>(counted.per_op[int(f::Op::kWrite)], f::kWritesKept); }

// Half of the index-th write (1-based) passes; the disk is full after it.
int64_t BudgetAt(const f::Tally& counted, int64_t index) {
  // written_before[i] is the byte count before write i+1. For the last swept write, the run's
  // total takes the place of the next offset. Example: three 100-byte writes give offsets 0, 100
  // and 200 and a total of 300. Index 3 gives 200 + (300 - 200) / 2 = 250, and index 1 gives 50.
  const int64_t before = counted.written_before[index - 1];
  const int64_t after = index < Writes(counted) ? counted.written_before[index] : counted.bytes_written;
  return before + (after - before) / 2;
}

// Runs the scenario's work in a child under the plan the point's trial sets at its index, and
// returns the child's status.
int RunAt(Scenario& scenario, const f::Tally& counted, Point point) {
  auto work = [&] { return scenario.Work(); };
  const int64_t reads = counted.per_op[int(f::Op::kRead)];
  switch (point.trial) {
    case Trial::kError:
      // The errors cycle by index. Index 1 gets kDiskFull, index 5 kReadFault, and index 6
      // kDiskFull again.
      return RunInChild(f::FailAt(point.index, kErrors[size_t(point.index - 1) % std::size(kErrors)]), work);
    case Trial::kShort:
      // The short trial's indexes count the reads first, then the writes. With 10 reads, index 10
      // shortens the 10th read and index 11 the first write.
      return RunInChild(point.index <= reads ? f::ShortAt(point.index, f::Op::kRead)
                                             : f::ShortAt(point.index - reads, f::Op::kWrite),
                        work);
    case Trial::kBudget:
      return RunInChild(f::FullAfter(BudgetAt(counted, point.index)), work);
    case Trial::kKill:
      return RunInChild(f::CrashAt(f::CrashKind::kKill, point.index), work);
    case Trial::kPowerLoss:
      return RunInChild(f::CrashAt(f::CrashKind::kPowerLoss, point.index, uint32_t(point.index)), work);
  }
  // Only a value outside Trial's enumerators gets here. It is not a crash trial, so RunPoint
  // reports -1 as an abnormal end.
  return -1;
}

}  // namespace

// SweepTrials matches TM_FAULTS_FULL against these names, so renaming a trial changes the value
// that selects it alone.
const char* TrialName(Trial trial) {
  switch (trial) {
    case Trial::kError: return "error";
    case Trial::kShort: return "short transfer";
    case Trial::kBudget: return "disk filling up";
    case Trial::kKill: return "killed process";
    case Trial::kPowerLoss: return "power loss";
  }
  return "?";
}

// Any value, even an empty one, counts as set.
bool FullSweep() { return std::getenv("TM_FAULTS_FULL") != nullptr; }

// TM_FAULTS_FULL=TRIAL (a trial's name, as the figures print it) runs that
// trial alone; any other value runs them all.
std::vector<Trial> SweepTrials() {
  // Without the full sweep, only the error trial runs.
  if (!FullSweep()) return {Trial::kError};
  const std::vector<Trial> all = {Trial::kError, Trial::kShort, Trial::kBudget, Trial::kKill, Trial::kPowerLoss};
  for (Trial trial : all) {
    if (std::getenv("TM_FAULTS_FULL") == std::string(TrialName(trial))) return {trial};
  }
  return all;
}

// Prepare puts the starting files in place first, so the count is taken from the same files every
// later point starts from.
std::unique_ptr<f::Tally> CountRun(Scenario& scenario) {
  scenario.Prepare();
  const int status = RunInChild([&] { return scenario.Work(); });
  // The tally is copied before Learn runs. Learn may run further children, as the repair
  // scenario's does, and Counted() would then give their counts instead.
  auto counted = std::make_unique<f::Tally>(f::Counted());
  if (status != kDone) return nullptr;
  scenario.Learn();
  return counted;
}

int64_t IndexCount(const f::Tally& counted, Trial trial) {
  switch (trial) {
    // The error trial counts every operation, the short trial reads and writes, the budget trial
    // writes, and both crash trials the counted changes.
    case Trial::kError: return counted.operations;
    case Trial::kShort: return counted.per_op[int(f::Op::kRead)] + counted.per_op[int(f::Op::kWrite)];
    case Trial::kBudget: return Writes(counted);
    case Trial::kKill:
    case Trial::kPowerLoss: return counted.changes;
  }
  return 0;
}

std::vector<std::string> RunPoint(Scenario& scenario, const f::Tally& counted, Point point) {
  // Restoring the starting files before each point keeps one point's damage out of the next.
  scenario.Prepare();
  const int status = RunAt(scenario, counted, point);
  std::vector<std::string> found;
  const bool crash = point.trial == Trial::kKill || point.trial == Trial::kPowerLoss;
  // A crash status is accepted only from the kill and power-loss trials. Any other status skips
  // the scenario's check and is itself the violation.
  if (status != kDone && status != kStopped && status != kRefused && !(crash && status == f::kCrashedStatus)) {
    found.push_back("the run ended abnormally, status " + std::to_string(status));
  } else {
    found = scenario.Check(status, point.trial);
  }
  // Each violation is prefixed with its point, for example "short transfer 11: ...".
  for (std::string& v : found) v = std::string(TrialName(point.trial)) + " " + std::to_string(point.index) + ": " + v;
  return found;
}

SweepFigures Sweep(Scenario& scenario, const std::vector<Trial>& trials) {
  SweepFigures figures;
  const std::unique_ptr<f::Tally> counted = CountRun(scenario);
  if (!counted) {
    figures.violations.push_back("the run without faults did not finish");
    return figures;
  }
  for (Trial trial : trials) {
    const int64_t count = IndexCount(*counted, trial);
    // Holds the count from before this trial, so the printed figure counts only this trial's
    // violations.
    size_t violations = figures.violations.size();
    for (int64_t index = 1; index <= count; ++index) {
      for (std::string& v : RunPoint(scenario, *counted, {trial, index})) figures.violations.push_back(std::move(v));
    }
    figures.tried += count;
    violations = figures.violations.size() - violations;
    std::printf("[sweep] %s, %s: %lld indexes tried, %zu violations\n", scenario.Name().c_str(), TrialName(trial),
                static_cast<long long>(count), violations);
    std::fflush(stdout);
  }
  return figures;
}

std::string Summary(const std::vector<std::string>& violations) {
  // At most 30 violations are listed, but the first line always gives the full count.
  constexpr size_t kShown = 30;
  std::string text = std::to_string(violations.size()) + " violations\n";
  for (size_t i = 0; i < violations.size() && i < kShown; ++i) text += violations[i] + "\n";
  return text;
}

void ExpectSweepKeepsInvariants(Scenario& scenario) {
  const SweepFigures figures = Sweep(scenario, SweepTrials());
  // Requiring at least one index keeps a scenario that counted no operations from passing with no
  // violations.
  EXPECT_GT(figures.tried, 0);
  EXPECT_TRUE(figures.violations.empty()) << Summary(figures.violations);
}

void ExpectPointsMended(Scenario& scenario, const std::vector<MendedPoint>& points) {
  const std::unique_ptr<f::Tally> counted = CountRun(scenario);
  ASSERT_NE(counted, nullptr);
  for (const MendedPoint& point : points) {
    SCOPED_TRACE(point.what);
    if (point.kind) {
      ASSERT_EQ(point.trial, Trial::kError) << "a kind is checked against the count of every operation";
      // kind_of only holds the kinds of the first kKindsKept operations.
      ASSERT_LT(point.index - 1, f::kKindsKept);
      EXPECT_EQ(int(counted->kind_of[point.index - 1]), int(*point.kind)) << "the index names another operation now";
    }
    // Comparing against the summary text makes a failure print the violations found.
    EXPECT_EQ(Summary(RunPoint(scenario, *counted, {point.trial, point.index})), "0 violations\n");
  }
}

}  // namespace faults_test
