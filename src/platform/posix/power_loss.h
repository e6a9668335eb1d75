// The journal of what a power loss would lose, kept by the gate while a
// power-loss crash plan is installed (fault_plan.h), and the replay of those
// losses at the crash point.
//
// Files are named by canonical host path (the folder resolved, the name as
// given), the same whether an operation named the file or held it open.
#pragma once
#include <cstdint>
#include <string>

namespace platform::posix::faults::power_loss {

// The host path of an open descriptor, or "" when it has none.
std::string PathOf(int fd);
// The host path with its folder resolved.
std::string Canonical(const std::string& host);
// A folder's host path resolved.
std::string CanonicalFolder(const std::string& host);

void Start();  // an empty journal; the journal records from now on
void Stop();   // records nothing and forgets
bool Recording();

// Before the file's bytes or size change: keeps its durable bytes, once
// until its next flush.
void BeforeChange(const std::string& path);
// Before a rename: keeps the durable bytes of the file it replaces.
void BeforeRename(const std::string& to);
void Flushed(const std::string& path);
void FolderFlushed(const std::string& folder);
void Renamed(const std::string& from, const std::string& to);
void Deleted(const std::string& path);

// Replays the losses on the host files, choices drawn from the seed.
void Lose(uint32_t seed);

}  // namespace platform::posix::faults::power_loss
