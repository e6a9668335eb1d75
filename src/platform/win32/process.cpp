// Process services on Windows: program path, detached start, exit, INI
// files, beeps.
#include "platform/process.h"

#include "platform/win32/unique_handle.h"
#include "platform/win32/windows_api.h"

namespace platform {

std::string ProgramPath() {
  char buffer[MAX_PATH + 1];
  DWORD n = ::GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return n > 0 && n < sizeof buffer ? std::string(buffer, n) : std::string();
}

// CreateProcess starts DOS and Windows programs alike (a DOS program in the
// system's DOS machine), as the shell's "open" would, and shows no error
// box. The process and thread handles are closed at once: nobody waits on
// the program. CREATE_DEFAULT_ERROR_MODE gives it the system's default error
// mode instead of this program's quiet one (error_mode.h): the installer
// shows the system's boxes as it would when started by the user.
bool StartProgram(const std::string& program, const std::string& working_folder) {
  // The program would start in some other folder when the working folder is
  // missing; it expects its own. None given: the current.
  std::string folder = working_folder.empty() ? "." : working_folder;
  DWORD attributes = ::GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // No application name: a DOS program is named on the command line alone.
  // CreateProcessA may write into the command line, so it is a copy.
  std::string command_line = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                        folder.c_str(), &startup, &started))
    return false;
  win32::UniqueKernelHandle process(started.hProcess), thread(started.hThread);
  return true;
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
