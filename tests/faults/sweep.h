// Sweeps of fault and crash plans over a scenario of the programs' real
// work: the scenario is run once without faults to count its operations,
// then once per operation index for each trial (a kind of fault or crash),
// each run in a child process from the same starting files, and the
// scenario's invariants are checked after each run.
//
// A scenario's work returns kDone when it finished and claims success,
// kStopped when it reported a failure and stopped (the suite's error
// handler's stop is given that exit code), or kRefused when a call told its
// caller that it failed (an open that returned false). Any other end of the child (a
// signal, a sanitizer's report, an unexpected status) is a violation; a
// crash plan's end is kCrashedStatus.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/fault_plan.h"

namespace faults_test {

inline constexpr int kDone = 0;
inline constexpr int kStopped = 3;
inline constexpr int kRefused = 4;

enum class Trial { kError, kShort, kBudget, kKill, kPowerLoss };
const char* TrialName(Trial trial);

// The trials of make test (one kind of fault), and of make check-faults
// (TM_FAULTS_FULL set: every fault kind and both crash kinds, or the one
// trial it names, such as TM_FAULTS_FULL="power loss").
std::vector<Trial> SweepTrials();
// True in make check-faults.
bool FullSweep();

class Scenario {
 public:
  virtual ~Scenario() = default;
  virtual std::string Name() const = 0;
  // Puts the starting files in place (in the parent, before every run).
  virtual void Prepare() = 0;
  // The work, in the child.
  virtual int Work() = 0;
  // After the run without faults: keeps what the later runs are held to.
  virtual void Learn() {}
  // After a trial's run that ended with `status`: each violation found.
  virtual std::vector<std::string> Check(int status, Trial trial) = 0;
};

// A trial at one index: its plan, given the counts of a run without faults.
struct Point {
  Trial trial;
  int64_t index;  // 1-based
};

struct SweepFigures {
  int64_t tried = 0;
  std::vector<std::string> violations;  // "trial index: what"
};

// The counts of a run without faults, whose result the scenario's Learn
// keeps; null when that run did not finish.
std::unique_ptr<platform::posix::faults::Tally> CountRun(Scenario& scenario);
// The number of indexes of a trial.
int64_t IndexCount(const platform::posix::faults::Tally& counted, Trial trial);
// One run at one point; its violations.
std::vector<std::string> RunPoint(Scenario& scenario, const platform::posix::faults::Tally& counted, Point point);
// Every index of every trial; prints the figures per trial.
SweepFigures Sweep(Scenario& scenario, const std::vector<Trial>& trials);
// The first violations, one a line, and how many there were.
std::string Summary(const std::vector<std::string>& violations);

// The test of a sweep: indexes were tried, and no run broke an invariant.
void ExpectSweepKeepsInvariants(Scenario& scenario);

// A fault a sweep found, kept as a case: the trial's fault at its index.
// With a kind (error trial only: its index counts every operation), the
// case first checks that the index still names an operation of that kind,
// so that a change of the work's operations cannot turn the case into one
// of another operation unseen.
struct MendedPoint {
  const char* what;
  int64_t index;
  Trial trial = Trial::kError;
  std::optional<platform::posix::faults::Op> kind = std::nullopt;
};
// Each point's run keeps the scenario's invariants.
void ExpectPointsMended(Scenario& scenario, const std::vector<MendedPoint>& points);

}  // namespace faults_test
