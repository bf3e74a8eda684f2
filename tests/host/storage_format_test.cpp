// The storage file: its written layout, the strict loader and the keeping aside of damaged files.
#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "case_name.h"
#include "storage/persistent_store.h"
#include "storage_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A default-constructed directory_iterator marks the end, so the pair of iterators copies out each
// entry of the folder.
std::vector<fs::path> entries_of(const fs::path& dir) {
  return {fs::directory_iterator(dir), fs::directory_iterator()};
}

struct WriteCase {
  std::string name;
  StorageMap map;
  std::string text;
  friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class StorageWriteTest : public testing::TestWithParam<WriteCase> {};

// Compares the file byte for byte before loading it, so a writer and a loader that share the same
// mistake cannot hide it from the test.
TEST_P(StorageWriteTest, WritesTheFixedLayoutAndReadsItBack) {
  const TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  save_storage(file, GetParam().map);
  EXPECT_EQ(read_file(file), GetParam().text);
  EXPECT_EQ(load_storage(file), GetParam().map);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, StorageWriteTest,
    testing::Values(
        WriteCase{"empty map", {}, "{}"}, WriteCase{"two entries", {{"b", "2"}, {"a", "1"}}, R"({
  "a": "1",
  "b": "2"
})"},
        WriteCase{"every escape",
                  {{"\"key\"\n", "\"\\\b\t\n\f\r\x01\x1f\x7f/"}},
                  "{\n  \"\\\"key\\\"\\n\": \"\\\"\\\\\\b\\t\\n\\f\\r\\u0001\\u001f\x7f/\"\n}"},
        WriteCase{"non-ASCII written raw",
                  {{"ключ", "වෙල්මිරාන FM 😀"}},
                  "{\n  \"ключ\": \"වෙල්මිරාන FM 😀\"\n}"},
        WriteCase{"empty key and value", {{"", ""}}, "{\n  \"\": \"\"\n}"}),
    CaseName());

struct LoadCase {
  std::string name;
  std::string content;
  // An empty map differs from nullopt: "{}" is valid and its file stays in place.
  std::optional<StorageMap> map;  // nullopt: rejected, loads empty and is kept aside
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class StorageLoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(StorageLoadTest, LoadsOnlyOneObjectOfStrings) {
  const TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  write_file(file, GetParam().content);

  const StorageMap loaded = load_storage(file);

  if (GetParam().map) {
    EXPECT_EQ(loaded, *GetParam().map);
    // Loading must not rewrite a valid file, not even to bring its white space or key order into
    // the written layout.
    EXPECT_EQ(read_file(file), GetParam().content);
    return;
  }
  EXPECT_TRUE(loaded.empty());
  const std::vector<fs::path> entries = entries_of(dir.path());
  // ASSERT, because the checks below read entries[0], which does not exist in an empty list.
  ASSERT_EQ(entries.size(), 1u) << "only the kept-aside copy remains";
  // The stamp has eight digits for the date and six for the time, as in 20261231T235959Z. A single
  // copy in a fresh folder gets no further suffix.
  EXPECT_TRUE(std::regex_match(entries[0].filename().string(),
                               std::regex(R"(velmirana-storage\.json\.unreadable-\d{8}T\d{6}Z)")))
      << entries[0];
  // The damaged bytes survive unchanged under the new name, so their content can still be
  // recovered by hand.
  EXPECT_EQ(read_file(entries[0]), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Content, StorageLoadTest,
    testing::Values(LoadCase{"white space around", " \t\r\n{\"a\": \"1\"}\r\n\t ",
                             StorageMap{{"a", "1"}}},
                    LoadCase{"empty object", "{}", StorageMap{}},
                    LoadCase{"escapes decoded", R"({"q\"\\\n\u00e9": "\ud83d\ude00"})",
                             StorageMap{{"q\"\\\né", "😀"}}},
                    LoadCase{"duplicate keys the later wins", R"({"a": "1", "b": "2", "a": "3"})",
                             StorageMap{{"a", "3"}, {"b", "2"}}},
                    LoadCase{"trailing garbage", R"({"a": "1"}x)", std::nullopt},
                    LoadCase{"second object", "{} {}", std::nullopt},
                    LoadCase{"number value", R"({"volume": 0.7})", std::nullopt},
                    LoadCase{"nested object value", R"({"a": {"b": "c"}})", std::nullopt},
                    LoadCase{"array at the top", R"(["a"])", std::nullopt},
                    LoadCase{"string at the top", R"("a")", std::nullopt},
                    LoadCase{"empty file", "", std::nullopt},
                    LoadCase{"only white space", " \n", std::nullopt},
                    LoadCase{"byte order mark", "\xEF\xBB\xBF{\"a\": \"1\"}", std::nullopt},
                    LoadCase{"invalid UTF 8", "{\"a\": \"\xff\"}", std::nullopt},
                    LoadCase{"truncated", R"({"a": "1")", std::nullopt}),
    CaseName());

// A missing file is a normal first start and not damage, unlike the empty file above, which is set
// aside.
TEST(StorageLoadTest, NoFileLoadsEmptyAndCreatesNothing) {
  const TempDir dir;
  EXPECT_TRUE(load_storage(dir.path() / "velmirana-storage.json").empty());
  EXPECT_TRUE(entries_of(dir.path()).empty());
}

TEST(StoragePathTest, CreatesTheDataDirectoryWithItsParents) {
  const TempDir dir;
  const fs::path data_dir = dir.path() / "share" / "fm.velmirana.desktop";
  // storage_path does more than join names: neither "share" nor the folder below it exists before
  // this call.
  EXPECT_EQ(storage_path(data_dir), data_dir / "velmirana-storage.json");
  EXPECT_TRUE(fs::is_directory(data_dir));
}

// The parent "blocker" is a regular file, so creating the folder has to fail. The path is returned
// all the same and nothing is thrown, which leaves the problem to show up when a save is tried.
TEST(StoragePathTest, IgnoresADirectoryThatCannotBeCreated) {
  const TempDir dir;
  write_file(dir.path() / "blocker", "");
  const fs::path data_dir = dir.path() / "blocker" / "app";
  EXPECT_EQ(storage_path(data_dir), data_dir / "velmirana-storage.json");
}

}  // namespace
