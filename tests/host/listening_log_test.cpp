// The listening log over its file: order, limits, whole saves, damaged files and members of
// other builds.
#include "storage/listening_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "storage_temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using std::chrono::system_clock;

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
// 2026-12-01T00:00:00Z
const system_clock::time_point kNow{std::chrono::milliseconds(1'795'996'800'000LL)};
const std::int64_t kNowMs = 1'795'996'800'000LL;

HeardItem item(const std::string& title, std::int64_t heard_at_ms) {
  return {title, "Ven. Ananda", heard_at_ms, "https://art/" + title + ".jpg"};
}

std::vector<std::string> titles(const json& entries) {
  std::vector<std::string> out;
  for (const json& entry : entries) out.push_back(entry["title"].get<std::string>());
  return out;
}

class ListeningLogTest : public testing::Test {
 protected:
  TempDir dir;
  const fs::path file = ListeningLog::path_in(dir.path());
};

TEST_F(ListeningLogTest, ListsNewestFirstWhateverTheOrderOfAdding) {
  ListeningLog log{file, kNow};
  ASSERT_EQ(log.add(item("Metta chant", kNowMs)), std::nullopt);
  ASSERT_EQ(log.add(item("Evening talk", kNowMs + 2000)), std::nullopt);
  ASSERT_EQ(log.add(item("Pirith", kNowMs + 1000)), std::nullopt);
  EXPECT_EQ(titles(log.newest_first()),
            (std::vector<std::string>{"Evening talk", "Pirith", "Metta chant"}));
  EXPECT_EQ(log.newest_first()[0], (json{{"title", "Evening talk"},
                                         {"artist", "Ven. Ananda"},
                                         {"heardAt", kNowMs + 2000},
                                         {"artUrl", "https://art/Evening talk.jpg"}}));
}

TEST_F(ListeningLogTest, SurvivesARestartAndClearingEmptiesTheFileToo) {
  {
    ListeningLog log{file, kNow};
    log.add(item("Metta chant", kNowMs));
  }
  ListeningLog reopened{file, kNow};
  EXPECT_EQ(titles(reopened.newest_first()), std::vector<std::string>{"Metta chant"});
  EXPECT_EQ(reopened.clear(), std::nullopt);
  EXPECT_TRUE(reopened.newest_first().empty());
  EXPECT_TRUE(ListeningLog(file, kNow).newest_first().empty());
}

TEST_F(ListeningLogTest, KeepsTheNewestFiveThousand) {
  json full = json::array();
  for (std::int64_t i = 0; i < 5000; ++i) {
    full.push_back(
        {{"title", std::to_string(i)}, {"artist", ""}, {"heardAt", kNowMs + i}, {"artUrl", ""}});
  }
  write_file(file, json{{"entries", full}}.dump());
  ListeningLog log{file, kNow};
  log.add(item("5000", kNowMs + 5000));
  log.add(item("5001", kNowMs + 5001));
  const json entries = ListeningLog(file, kNow).newest_first();
  ASSERT_EQ(entries.size(), ListeningLog::kMaxEntries);
  EXPECT_EQ(entries.front()["title"], "5001");
  EXPECT_EQ(entries.back()["title"], "2");
}

struct AgeCase {
  std::string name;
  std::int64_t age_ms;  // how long before the newest entry the older one was heard
  bool kept;
  friend void PrintTo(const AgeCase& c, std::ostream* os) { *os << c.name; }
};

class ListeningLogAgeTest : public ListeningLogTest, public testing::WithParamInterface<AgeCase> {};

TEST_P(ListeningLogAgeTest, AddingDropsWhatIsOlderThanNinetyDays) {
  ListeningLog log{file, kNow};
  log.add(item("older", kNowMs - GetParam().age_ms));
  log.add(item("newest", kNowMs));
  const auto expected = GetParam().kept ? std::vector<std::string>{"newest", "older"}
                                        : std::vector<std::string>{"newest"};
  EXPECT_EQ(titles(log.newest_first()), expected);
}

TEST_P(ListeningLogAgeTest, LoadingDropsWhatIsOlderThanNinetyDaysBeforeNow) {
  write_file(file, json{{"entries",
                         {{{"title", "older"},
                           {"artist", ""},
                           {"heardAt", kNowMs - GetParam().age_ms},
                           {"artUrl", ""}}}}}
                       .dump());
  const ListeningLog log{file, kNow};
  EXPECT_EQ(log.newest_first().size(), GetParam().kept ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Age, ListeningLogAgeTest,
                         testing::Values(AgeCase{"ninety_days", 90 * kDayMs, true},
                                         AgeCase{"a_moment_more", 90 * kDayMs + 1, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ListeningLogTest, MembersOfAnotherBuildSurviveASave) {
  write_file(file, R"({"version": 2, "entries": [
    {"title": "Metta chant", "artist": "", "heardAt": 1795996800000, "artUrl": "", "rating": 5}
  ]})");
  ListeningLog log{file, kNow};
  log.add(item("Pirith", kNowMs + 1));
  const json saved = json::parse(read_file(file));
  EXPECT_EQ(saved["version"], 2);
  EXPECT_EQ(saved["entries"][0]["rating"], 5);
  EXPECT_EQ(log.newest_first()[1]["rating"], 5);
}

TEST_F(ListeningLogTest, EverySaveReplacesTheFileAndLeavesNothingBesideIt) {
  ListeningLog log{file, kNow};
  for (int round = 0; round < 20; ++round) {
    ASSERT_EQ(log.add(item(std::to_string(round), kNowMs + round)), std::nullopt);
    ASSERT_EQ(json::parse(read_file(file))["entries"].size(), static_cast<std::size_t>(round + 1));
  }
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"velmirana-listening-log.json"});
}

TEST_F(ListeningLogTest, AnInterruptedSavesLeftoverIsRemovedAtLoad) {
  write_file(dir.path() / "velmirana-listening-log.json.tmp-abc123", "{\"entr");
  const ListeningLog log{file, kNow};
  EXPECT_TRUE(names_in(dir.path()).empty());
}

struct DamagedCase {
  std::string name;
  std::string content;
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class ListeningLogDamagedTest : public ListeningLogTest,
                                public testing::WithParamInterface<DamagedCase> {};

TEST_P(ListeningLogDamagedTest, StartsEmptyAndKeepsTheFileAside) {
  write_file(file, GetParam().content);
  ListeningLog log{file, kNow};
  EXPECT_TRUE(log.newest_first().empty());
  log.add(item("Pirith", kNowMs));

  const std::vector<std::string> names = names_in(dir.path());
  ASSERT_EQ(names.size(), 2U);
  EXPECT_EQ(names[0], "velmirana-listening-log.json");
  EXPECT_TRUE(
      std::regex_match(names[1], std::regex(R"(velmirana-listening-log\.json\.unreadable-.*)")))
      << names[1];
  EXPECT_EQ(read_file(dir.path() / names[1]), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Content, ListeningLogDamagedTest,
    testing::Values(
        DamagedCase{"cut_short", R"({"entries": [{"title": "Pi)"}, DamagedCase{"empty", ""},
        DamagedCase{"an_array", "[]"}, DamagedCase{"no_entries", R"({"items": []})"},
        DamagedCase{"entries_not_a_list", R"({"entries": {}})"},
        DamagedCase{"time_as_text",
                    R"({"entries": [{"title": "", "artist": "", "heardAt": "1", "artUrl": ""}]})"},
        DamagedCase{"title_missing",
                    R"({"entries": [{"artist": "", "heardAt": 1, "artUrl": ""}]})"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
