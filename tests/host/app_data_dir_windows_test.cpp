// The data folder on Windows: the user's roaming AppData, which the system also names in %APPDATA%.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/app_data_dir.h"

namespace {

TEST(AppDataDirTest, IsTheIdentifierInRoamingAppData) {
  const wchar_t* roaming = _wgetenv(L"APPDATA");
  ASSERT_NE(roaming, nullptr);
  EXPECT_EQ(platform::app_data_dir("lk.velmirana.desktop"),
            std::filesystem::path(roaming) / "lk.velmirana.desktop");
}

}  // namespace
