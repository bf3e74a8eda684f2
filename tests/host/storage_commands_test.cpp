// store_set, store_get and store_remove over the map and its file.
#include <gtest/gtest.h>

#include "persistent_store.h"
#include "storage_temp_dir.h"

namespace fs = std::filesystem;

namespace {

class StorageCommandsTest : public testing::Test {
 protected:
  TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  StorageState state;
};

TEST_F(StorageCommandsTest, AbsentKeyIsNullWithoutTouchingTheFile) {
  EXPECT_EQ(store_get(state, "volume"), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(StorageCommandsTest, SameKeyTwiceKeepsOneEntryWithTheSecondValue) {
  EXPECT_TRUE(store_set(state, file, "theme", "dark"));
  EXPECT_TRUE(store_set(state, file, "theme", "light"));
  EXPECT_EQ(store_get(state, "theme"), "light");
  EXPECT_EQ(read_file(file), "{\n  \"theme\": \"light\"\n}");
}

TEST_F(StorageCommandsTest, RemoveDeletesTheEntryInMemoryAndInTheFile) {
  store_set(state, file, "a", "1");
  store_set(state, file, "b", "2");
  EXPECT_TRUE(store_remove(state, file, "a"));
  EXPECT_EQ(store_get(state, "a"), std::nullopt);
  EXPECT_EQ(load_storage(file), (StorageMap{{"b", "2"}}));
}

TEST_F(StorageCommandsTest, RemoveOfAnAbsentKeyWritesTheWholeMap) {
  EXPECT_TRUE(store_remove(state, file, "never-set"));
  EXPECT_EQ(read_file(file), "{}");
}

TEST_F(StorageCommandsTest, FailedWriteStillAnswersTrueAndKeepsTheChange) {
  write_file(dir.path() / "blocker", "");
  const fs::path unwritable = dir.path() / "blocker" / "velmirana-storage.json";
  EXPECT_TRUE(store_set(state, unwritable, "volume", "0.7"));
  EXPECT_EQ(store_get(state, "volume"), "0.7");
  EXPECT_TRUE(store_remove(state, unwritable, "volume"));
  EXPECT_EQ(store_get(state, "volume"), std::nullopt);
}

}  // namespace
