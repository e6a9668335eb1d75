// A stand-in for the DOS installer INSTALL.EXE, for the end-to-end tests and
// the demo. It records where and when it was started, so that a test can see
// that the setup started it, in which folder, and that the setup did not wait
// for it.
//
// With TM_INSTALL_LOG set it appends to that file:
//   started FOLDER         at once
//   ended                  once the file named by TM_INSTALL_RELEASE exists
//                          (at most 60 seconds later; at once when unset)
// Without it, it shows the folder it was started in, as the demo's installer.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

// Plain C library calls only: the program stays small enough to lead a
// package's DISK1.EXE (the package marker must follow it before 500000).
namespace {

void Append(const char* log, const char* word, const char* rest) {
  if (FILE* f = std::fopen(log, "a")) {
    std::fprintf(f, "%s%s\n", word, rest);
    std::fclose(f);
  }
}

void AwaitRelease() {
  const char* release = std::getenv("TM_INSTALL_RELEASE");
  if (!release) return;
  for (int i = 0; i < 600 && GetFileAttributesA(release) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(100);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  const char* log = std::getenv("TM_INSTALL_LOG");
  if (!log) {
    char text[MAX_PATH + 64];
    std::snprintf(text, sizeof text, "The Tallymate installer would now install from %s.", folder);
    MessageBoxA(nullptr, text, "Tallymate Install", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  Append(log, "started ", folder);
  AwaitRelease();
  Append(log, "ended", "");
  return 0;
}
