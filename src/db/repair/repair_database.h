// The database repair (reindex): rebuilds the player database, and in
// tournament mode the tournament database, from their data files. Each table
// of the run gets new key files; its records are checked field by field and
// brought to the current format, damaged ones and those whose keys collide
// are dropped, and when the drive has room the survivors are written into a
// temporary data file that then replaces the old one (compacted, at the
// current record size). The club list is rebuilt on the way.
#pragma once
#include <cstdint>
#include <string>

namespace db {

// interactive: the user chooses the database (tournament mode), confirms
// (any answer but Yes stops the program) and is told when it has completed;
// otherwise the working database is repaired without those dialogs.
// folder: blank for the configuration's working folder, otherwise the
// working database's folder for this run.
void RepairDatabase(bool interactive, const std::string& folder);

// Makes RepairDatabase(false, "") the repair that a confirmed repair offer
// of the error handler runs. Programs call it once at start.
void InstallRepairOffer();

// What a console front end shows of a running repair besides its progress
// window: called as each table starts, at each step of the window and as
// each table ends, with the table's data file, the records kept so far and
// the records expected in the whole run (the window's bar is done of total).
using RepairProgressObserver = void (*)(const std::string& data_file, int32_t done, int32_t total);
void SetRepairProgressObserver(RepairProgressObserver observer);

}  // namespace db
