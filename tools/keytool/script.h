// keytool scripts: one key-file operation a line, keys in hex.
//
//   create PATH L DUPS     new key file, key length L (0..40), DUPS 0 or 1
//   open PATH L DUPS       existing key file
//                          (either closes the key file open before it)
//   insert KEY RECORD      InsertKey
//   remove KEY RECORD      RemoveKey (record 0: whatever record)
//   find KEY               FindKey
//   seek KEY               SeekKey
//   next                   NextKey
//   flush                  FlushKeyFile
//   close                  CloseKeyFile
//   # ...                  comment; blank lines are skipped
//
// KEY is the key's bytes in hex ("4A4F" for "JO"); "-" is the empty key.
#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace keytool {

struct ScriptResult {
  bool ok = true;            // every line understood
  std::string last_path;     // the key file last created or opened
  int key_length = 0;
};

// Runs the script, printing one result line per operation. Engine errors
// are printed by the caller's reporter; the script goes on (the engine
// refuses all work after one).
ScriptResult RunScript(std::istream& script, std::ostream& out);

// Hex text of bytes, "-" for none; and back (false on a bad digit).
std::string ToHex(const std::string& bytes);
bool FromHex(const std::string& hex, std::string& bytes);

}  // namespace keytool
