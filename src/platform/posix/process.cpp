// Process services on Linux: program path, detached start, exit, INI files,
// beeps (counted, so that tests can see them).
#include "platform/process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

#include "platform/posix/dos_paths.h"
#include "platform/posix/test_support.h"

namespace platform {
namespace {

std::string program_path_override;
int beeps = 0;

std::string Trim(const std::string& text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string ProgramPath() {
  if (!program_path_override.empty()) return program_path_override;
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

bool StartProgram(const std::string& program, const std::string& working_folder) {
  posix::Resolved exe = posix::Resolve(program), dir = posix::Resolve(working_folder);
  if (exe.error || dir.error || access(exe.host.c_str(), X_OK) != 0) return false;
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The grandchild runs detached; the child exits at once so that nobody waits.
    setsid();
    if (fork() != 0) _exit(0);
    if (chdir(dir.host.c_str()) != 0) _exit(127);
    execl(exe.host.c_str(), exe.host.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return true;
}

void EndProcess(int exit_code) { _exit(exit_code); }

std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& default_value) {
  posix::Resolved r = posix::Resolve(file);
  if (r.error) return default_value;
  std::ifstream in(r.host);
  std::string line;
  bool in_section = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.starts_with('[')) {
      size_t close = line.find(']');
      in_section = close != std::string::npos && SameText(Trim(line.substr(1, close - 1)), section);
      continue;
    }
    size_t eq = line.find('=');
    if (!in_section || eq == std::string::npos || !SameText(Trim(line.substr(0, eq)), key)) continue;
    std::string value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
  }
  return default_value;
}

void MessageBeep(BeepKind) { ++beeps; }

namespace posix {
void SetProgramPath(const std::string& path) { program_path_override = path; }
int BeepCount() { return beeps; }
void ResetBeepCount() { beeps = 0; }
}  // namespace posix

}  // namespace platform
