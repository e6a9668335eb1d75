// Process services on Windows: program path, detached start, exit, INI
// files, beeps.
#include "platform/process.h"

#include "platform/win32/windows_api.h"

#include <shellapi.h>

namespace platform {

std::string ProgramPath() {
  char buffer[MAX_PATH + 1];
  DWORD n = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// The shell's "open" starts DOS and Windows programs alike. No process
// handle is asked for and none is waited on; the shell shows no error box.
bool StartProgram(const std::string& program, const std::string& working_folder) {
  // The shell would start the program in some other folder when the working
  // folder is missing; the program expects its own. None given: the current.
  std::string folder = working_folder.empty() ? "." : working_folder;
  DWORD attributes = ::GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = "open";
  info.lpFile = program.c_str();
  info.lpDirectory = folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ::ShellExecuteExA(&info) != 0;
}

// TerminateProcess ends the process at once. ExitProcess would not do: it
// detaches the C runtime DLL, which runs the atexit list that the static
// destructors of the program are registered on.
void EndProcess(int exit_code) {
  ::TerminateProcess(::GetCurrentProcess(), UINT(exit_code));
  // Not reached: a process that terminates itself does not return.
  for (;;) ::Sleep(INFINITE);
}

// GetPrivateProfileString looks for a name without a folder in the Windows
// folder, so such a name is made relative to the current folder.
std::string ReadIniString(const std::string& file, const std::string& section, const std::string& key,
                          const std::string& default_value) {
  std::string path = file.find_first_of("\\/:") == std::string::npos ? ".\\" + file : file;
  char buffer[1024];
  DWORD n = ::GetPrivateProfileStringA(section.c_str(), key.c_str(), default_value.c_str(), buffer, sizeof buffer,
                                       path.c_str());
  return std::string(buffer, n);
}

void MessageBeep(BeepKind kind) {
  UINT type = MB_OK;
  switch (kind) {
    case BeepKind::kDefault: type = MB_OK; break;
    case BeepKind::kWarning: type = MB_ICONWARNING; break;
    case BeepKind::kError: type = MB_ICONERROR; break;
    case BeepKind::kInformation: type = MB_ICONINFORMATION; break;
    case BeepKind::kQuestion: type = MB_ICONQUESTION; break;
  }
  ::MessageBeep(type);
}

}  // namespace platform
