// The commands of dbtool. Each takes the arguments after its name and
// returns the exit status: 0 done and sound, 1 something is wrong, 2 a
// usage error (the usage text is then printed by main).
#pragma once
#include <string>
#include <vector>

namespace dbtool {

inline constexpr int kSound = 0;
inline constexpr int kFaulty = 1;
inline constexpr int kUsage = 2;

using Arguments = std::vector<std::string>;

int CheckCommand(const Arguments& args);
int DumpCommand(const Arguments& args);
int ExportCommand(const Arguments& args);
int GenerateCommand(const Arguments& args);
int RepairCommand(const Arguments& args);

}  // namespace dbtool
