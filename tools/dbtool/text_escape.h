// Texts from the files made printable for the console: printable ASCII as it
// is, a backslash doubled, every other byte as \xHH.
#pragma once
#include <string>

namespace dbtool {

std::string Printable(const std::string& bytes);

// Printable and in double quotes, for a key text in a message.
std::string Quoted(const std::string& bytes);

}  // namespace dbtool
