// A clean start of the database layers for tests: the settings and open
// state of the player and the tournament database, the club list, the exit
// chain; and an engine reporter that fails the test instead of ending the
// process.
#pragma once
#include <cstdint>
#include <string>

namespace testing_support {

// Both databases back to their state at program start (no table may be
// open in the player database; open tournament tables are dropped), and the
// repair offer open again.
void ResetDatabaseState();

// An engine error reporter that records a test failure and returns.
void FailOnEngineReport(int32_t code, const std::string& file_name);

}  // namespace testing_support
