// The independent check of a player table on the host: every key file
// sound (read by the independent reader, sharing no code with the engine)
// and holding, for each key, one entry per live record of the data file and
// none for a slot that is not live.
#pragma once
#include <string>
#include <vector>

namespace faults_test {

// What is wrong with the table in the host folder; empty when it is sound.
// Without `matching`, only the key files' structure is checked.
std::vector<std::string> TableProblems(const std::string& host_folder, int table, bool matching = true);

}  // namespace faults_test
