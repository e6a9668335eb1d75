// keytool: applies a script of key-file operations (script.h) and prints
// each result and then every page of the key file, for debugging the engine
// and for reproducing a reported fault.
//
//   keytool [SCRIPT]      reads the script from the file, or from stdin
#include <cstdio>
#include <fstream>
#include <iostream>

#include "db/engine/engine_state.h"
#include "page_dump.h"
#include "script.h"

namespace {

// Reports errors on the console and lets the script go on: the engine then
// refuses all further work, and the pages can still be shown.
void PrintError(int32_t code, const std::string& file_name) {
  std::cout << "error " << code << " in " << file_name << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: keytool [SCRIPT]\n");
    return 2;
  }
  db::SetErrorReporter(PrintError);
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1]);
    if (!file) {
      std::fprintf(stderr, "keytool: cannot read %s\n", argv[1]);
      return 2;
    }
  }
  const keytool::ScriptResult result = keytool::RunScript(argc == 2 ? file : std::cin, std::cout);
  if (!result.last_path.empty()) keytool::DumpPages(result.last_path, result.key_length, std::cout);
  return result.ok ? 0 : 1;
}
