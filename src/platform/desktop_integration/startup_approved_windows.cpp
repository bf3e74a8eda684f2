/*
 * Reads and clears the registry value that holds a startup entry's off switch; a value that cannot
 * be read counts as not switched off.
 */
#include <windows.h>

#include <array>

#include "platform/desktop_integration/startup_approved.h"

namespace platform {

namespace {

constexpr const wchar_t* kApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

}  // namespace

bool startup_switched_off(const std::wstring& name) {
  std::array<BYTE, 12> state{};  // a state word, then the time of the change
  // Goes in as the buffer's capacity and comes back as the bytes read; a value longer than 12
  // bytes makes the read fail.
  DWORD size = state.size();
  const LSTATUS read = RegGetValueW(HKEY_CURRENT_USER, kApprovedKey, name.c_str(),
                                    RRF_RT_REG_BINARY, nullptr, state.data(), &size);
  // Only the lowest bit decides: 3 means off, 2 means on.
  return read == ERROR_SUCCESS && size > 0 && (state[0] & 1) != 0;
}

void forget_startup_switch(const std::wstring& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kApprovedKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteValueW(key, name.c_str());
  RegCloseKey(key);
}

}  // namespace platform
