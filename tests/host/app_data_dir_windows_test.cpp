// The data folder on Windows: the user's roaming AppData, which the system also names in %APPDATA%;
// the caches in local AppData (%LOCALAPPDATA%), which stays on the machine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/files/app_data_dir.h"

namespace {

std::filesystem::path environment_folder(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

TEST(AppDataDirTest, IsTheIdentifierInRoamingAppData) {
  const std::filesystem::path roaming = environment_folder(L"APPDATA");
  ASSERT_FALSE(roaming.empty());
  EXPECT_EQ(platform::app_data_dir("lk.velmirana.desktop"), roaming / "lk.velmirana.desktop");
}

TEST(AppDataDirTest, EngineFolderIsTheIdentifierInLocalAppData) {
  const std::filesystem::path local = environment_folder(L"LOCALAPPDATA");
  ASSERT_FALSE(local.empty());
  ASSERT_NE(local, environment_folder(L"APPDATA"));
  EXPECT_EQ(platform::app_local_dir("lk.velmirana.desktop"), local / "lk.velmirana.desktop");
}

}  // namespace
