// Prints every page of a key file: the header, then each slot as a tree page
// or a free slot.
#pragma once
#include <ostream>
#include <string>

namespace keytool {

void DumpPages(const std::string& path, int key_length, std::ostream& out);

}  // namespace keytool
