// Runs a scenario in a child process (fork), so that a crash plan can end it
// at its crash point and a failure of the suite's units that stops the
// program ends only the child. The child's tally of the gate's operations is
// shared with the parent (fault_plan.h).
#pragma once
#include <functional>
#include <string>

#include "platform/posix/fault_plan.h"

namespace faults_test {

// How a child ended: its exit status, or kKilled when a signal ended it.
inline constexpr int kKilled = -1;

// Runs `work` in a child with the plan installed (none when both are
// empty); the child exits with work's result. Resets the tally first.
int RunInChild(const std::function<int()>& work);
int RunInChild(const platform::posix::faults::FaultPlan& plan, const std::function<int()>& work);
int RunInChild(const platform::posix::faults::CrashPlan& plan, const std::function<int()>& work);

}  // namespace faults_test
