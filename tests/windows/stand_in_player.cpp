// Stands in for the player in the installer check: a Windows program that imports a DLL of its
// own, so the installed program only starts when the installer brought that DLL along. Started
// with --hidden (as at login) it stays running, as the player does in the tray, with a helper
// process of the engine's name, until a copy started with --quit asks it to end.
#include <windows.h>

#include <string>
#include <string_view>

#include "stand_in_quit.h"
#include "stand_in_runtime.h"

namespace {

bool has_argument(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == name) return true;
  }
  return false;
}

bool start_helper() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
  std::wstring command =
      L"\"" + path.substr(0, path.find_last_of(L'\\') + 1) + L"QtWebEngineProcess.exe\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (stand_in_runtime_answer() != 42) return 1;
  if (has_argument(argc, argv, "--quit")) {
    HANDLE running = OpenEventW(EVENT_MODIFY_STATE, FALSE, kStandInQuitEvent);
    if (running == nullptr) return 0;  // no copy runs
    SetEvent(running);
    CloseHandle(running);
    return 0;
  }
  if (!has_argument(argc, argv, "--hidden")) return 0;
  if (!start_helper()) return 1;
  return stand_in_wait_for_quit(0);
}
