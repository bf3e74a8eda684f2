// Storage: set, get and remove over the map and its file.
#include <gtest/gtest.h>

#include "storage/host_storage.h"
#include "storage_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Members are initialised in the order they are declared: the folder must exist before the path is
// built from it, and the path before the storage opens it.
class StorageCommandsTest : public testing::Test {
 protected:
  TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  Storage storage{file};
};

TEST(StorageOpenTest, StartsWithTheMapItsFileHolds) {
  const TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  // Written before the Storage is constructed, because the constructor is what reads the file.
  write_file(file, R"({"theme": "light"})");
  const Storage storage{file};
  EXPECT_EQ(storage.get("theme"), "light");
  EXPECT_EQ(storage.get("volume"), std::nullopt);
}

TEST_F(StorageCommandsTest, AbsentKeyIsNullWithoutTouchingTheFile) {
  EXPECT_EQ(storage.get("volume"), std::nullopt);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(StorageCommandsTest, SameKeyTwiceKeepsOneEntryWithTheSecondValue) {
  EXPECT_EQ(storage.set("theme", "dark"), std::nullopt);
  EXPECT_EQ(storage.set("theme", "light"), std::nullopt);
  EXPECT_EQ(storage.get("theme"), "light");
  // The exact text is compared, since a second entry for the same key could go unseen through
  // get().
  EXPECT_EQ(read_file(file), "{\n  \"theme\": \"light\"\n}");
}

// Each save replaces an existing file (which Windows' rename() refuses to do), here in a folder
// named beyond ASCII as a user's folder may be.
TEST_F(StorageCommandsTest, EverySaveReplacesTheFileAndLeavesNothingBesideIt) {
  const fs::path folder = dir.path() / fs::path(u8"Пользователь වෙල්මිරාන");
  const fs::path own_file = storage_path(folder);
  Storage own{own_file};
  for (int round = 1; round <= 50; ++round) {
    ASSERT_EQ(own.set("round", std::to_string(round)), std::nullopt);
    // Reading the file back straight after set() shows that the save is finished when set()
    // returns. The parentheses around StorageMap keep the macro from splitting its arguments at
    // the comma within the braces.
    ASSERT_EQ(load_storage(own_file), (StorageMap{{"round", std::to_string(round)}}))
        << "save " << round;
  }
  const std::vector<fs::path> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  // After 50 saves the folder holds just the storage file, so neither a temporary file nor a
  // set-aside copy was left.
  EXPECT_EQ(entries, std::vector{own_file});
}

TEST_F(StorageCommandsTest, RemoveDeletesTheEntryInMemoryAndInTheFile) {
  storage.set("a", "1");
  storage.set("b", "2");
  EXPECT_EQ(storage.remove("a"), std::nullopt);
  EXPECT_EQ(storage.get("a"), std::nullopt);
  EXPECT_EQ(load_storage(file), (StorageMap{{"b", "2"}}));
}

// No file existed before the call, so the "{}" on disk comes from remove() saving the empty map
// even though there was nothing to delete.
TEST_F(StorageCommandsTest, RemoveOfAnAbsentKeyWritesTheWholeMap) {
  EXPECT_EQ(storage.remove("never-set"), std::nullopt);
  EXPECT_EQ(read_file(file), "{}");
}

TEST_F(StorageCommandsTest, FailedWriteAnswersItsFailureAndKeepsTheChangeInMemory) {
  // "blocker" is a regular file, so no path below it can be created, whatever rights the test runs
  // with.
  write_file(dir.path() / "blocker", "");
  const fs::path unwritable = dir.path() / "blocker" / "velmirana-storage.json";
  // "storage write failed: " and the system's own words ("Not a directory" on Linux).
  const auto failed = [](const StorageFailure& failure) {
    // The prefix is 22 characters long, so a size above 22 means that the system's message follows
    // it.
    return failure && failure->starts_with("storage write failed: ") && failure->size() > 22;
  };
  Storage unsaved{unwritable};
  EXPECT_PRED1(failed, unsaved.set("volume", "0.7"));
  // The failed save is not rolled back: the new value is served from memory, and below the removal
  // takes effect there too.
  EXPECT_EQ(unsaved.get("volume"), "0.7");
  EXPECT_PRED1(failed, unsaved.remove("volume"));
  EXPECT_EQ(unsaved.get("volume"), std::nullopt);
}

}  // namespace
