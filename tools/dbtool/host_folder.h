// The folder named on the command line, seen two ways: as a host folder that
// dbtool reads directly (check, dump), and as the folder the suite's units
// are given (generate, repair). Natively the suite's units see DOS paths
// over a drive table, so drive C: is mapped onto the folder itself; on
// Windows the folder is used as given.
#pragma once
#include <string>

namespace dbtool {

bool HostFolderExists(const std::string& folder);
bool MakeHostFolder(const std::string& folder);

// The host path of the file of that name in the folder, found whatever the
// case of its letters; "" when there is none.
std::string FindHostFile(const std::string& folder, const std::string& name);

// The folder as the suite's units are to be given it, ending in a
// backslash; natively this maps drive C: onto the folder first. "" when the
// folder cannot be named within the 40 characters a configured folder has.
std::string SuiteFolder(const std::string& folder);

}  // namespace dbtool
