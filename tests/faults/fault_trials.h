// The sweeps of scenarios held to their invariants after a failure only,
// with no crash to rerun from: the fault kinds of SweepTrials(), the error
// trial in make test and every fault kind in make check-faults.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "faults/sweep.h"

namespace faults_test {

inline std::vector<Trial> FaultTrials() {
  std::vector<Trial> trials;
  for (Trial trial : SweepTrials())
    if (trial != Trial::kKill && trial != Trial::kPowerLoss) trials.push_back(trial);
  return trials;
}

// Indexes were tried, and no run broke an invariant.
inline void ExpectFaultTrialsKeepInvariants(Scenario& scenario) {
  const SweepFigures figures = Sweep(scenario, FaultTrials());
  EXPECT_GT(figures.tried, 0);
  EXPECT_TRUE(figures.violations.empty()) << Summary(figures.violations);
}

}  // namespace faults_test
