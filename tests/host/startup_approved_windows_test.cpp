// Task Manager's switch of a start-at-login entry, read from the registry as Windows writes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/desktop_integration/startup_approved.h"

namespace {

constexpr const wchar_t* kApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
// A name of the test's own, because the value is written to the current user's real registry key.
const std::wstring kName = L"Velmirana FM (test)";

// Opens the key, or creates it if absent, and overwrites the value under kName. A failed ASSERT_EQ
// leaves just this helper, so the calling test still goes on.
void write_state(DWORD type, const std::vector<BYTE>& data) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kApprovedKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // EXPECT rather than ASSERT, so that the key is closed even when the write fails.
  EXPECT_EQ(RegSetValueExW(key, kName.c_str(), 0, type, data.data(), DWORD(data.size())),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

struct Case {
  const char* what;
  DWORD type;
  std::vector<BYTE> data;
  bool switched_off;
};

TEST(StartupApprovedTest, OddFirstByteIsOff) {
  // The lowest bit of the first byte decides: 0x02 and 0x06 are even, so on; 0x03 and 0x07 are
  // odd, so off. The last case starts with '3' (0x33), which is odd too, but its type is REG_SZ,
  // so it must not count as switched off.
  const std::vector<Case> cases = {
      {"enabled", REG_BINARY, {0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"disabled",
       REG_BINARY,
       {0x03, 0, 0, 0, 0x10, 0x2a, 0x5c, 0x77, 0x9e, 0x41, 0xd9, 0x01},
       true},
      {"enabled, older form", REG_BINARY, {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
      {"disabled, older form", REG_BINARY, {0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      {"not binary", REG_SZ, {'3', 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    write_state(c.type, c.data);
    EXPECT_EQ(platform::startup_switched_off(kName), c.switched_off) << c.what;
  }
  // Removes the value left by the last case, so that nothing stays behind in the user's registry.
  platform::forget_startup_switch(kName);
}

TEST(StartupApprovedTest, ForgettingTheSwitchMakesTheEntryRunAgain) {
  write_state(REG_BINARY, {0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  ASSERT_TRUE(platform::startup_switched_off(kName));
  platform::forget_startup_switch(kName);
  EXPECT_FALSE(platform::startup_switched_off(kName));
  platform::forget_startup_switch(kName);  // nothing left to remove
  EXPECT_FALSE(platform::startup_switched_off(L"never written"));
}

}  // namespace
