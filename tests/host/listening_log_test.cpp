// The listening log over its files: order, limits against the host's clock, the journal and its
// folding into the whole file, pages, damaged files and members of other builds.
#include "storage/listening_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <vector>

#include "bridge_protocol.h"
#include "case_name.h"
#include "storage_temp_dir.h"

namespace fs = std::filesystem;
using nlohmann::json;
using std::chrono::system_clock;

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kMinuteMs = 60LL * 1000;
// 2026-12-01T00:00:00Z
const std::int64_t kNowMs = 1'795'996'800'000LL;
// The clock the logs are given and the times in the entries come from one number, so the limits
// can be tested to the millisecond.
const system_clock::time_point kNow{std::chrono::milliseconds(kNowMs)};

// What a caller hands to add, with artist and picture filled in. The picture's address carries the
// title, so entries that got mixed up would show.
HeardItem item(const std::string& title, std::int64_t heard_at_ms) {
  return {title, "Ven. Ananda", heard_at_ms, "https://art/" + title + ".jpg"};
}

// The same kind of entry in its stored JSON form, for writing files by hand and for comparing;
// artist and picture are empty but present, since an entry that lacks a member makes the file
// count as damaged.
json entry(const std::string& title, std::int64_t heard_at_ms) {
  return {{"title", title}, {"artist", ""}, {"heardAt", heard_at_ms}, {"artUrl", ""}};
}

std::vector<std::string> titles(const json& entries) {
  std::vector<std::string> out;
  for (const json& entry : entries) out.push_back(entry["title"].get<std::string>());
  return out;
}

class ListeningLogTest : public testing::Test {
 protected:
  // A log loaded from the files as they are now, its clock standing at kNow.
  std::unique_ptr<ListeningLog> open() const {
    // The clock never moves, so the time a test takes cannot push an entry over a limit. Each call
    // makes a log of its own that knows nothing but what the files hold, which is how the tests
    // stand in for a restart.
    auto log = std::make_unique<ListeningLog>(file, [] { return kNow; });
    log->load();
    return log;
  }

  void write_log(const json& entries) const { write_file(file, json{{"entries", entries}}.dump()); }

  // Declared before the two paths because members are initialised in this order and both paths are
  // built from the directory.
  TempDir dir;
  const fs::path file = ListeningLog::path_in(dir.path());
  // The test names the journal itself, so it must be renamed here together with the log's own name
  // for it.
  const fs::path journal = dir.path() / "velmirana-listening-log.journal";
};

// The times are added as oldest, newest, middle, so neither the order of adding nor its reverse
// would pass.
TEST_F(ListeningLogTest, ListsNewestFirstWhateverTheOrderOfAdding) {
  const auto log = open();
  ASSERT_EQ(log->add(item("Metta chant", kNowMs - 2000)).failure, std::nullopt);
  ASSERT_EQ(log->add(item("Evening talk", kNowMs)).failure, std::nullopt);
  ASSERT_EQ(log->add(item("Pirith", kNowMs - 1000)).failure, std::nullopt);
  EXPECT_EQ(titles(log->newest_first()),
            (std::vector<std::string>{"Evening talk", "Pirith", "Metta chant"}));
  EXPECT_EQ(log->newest_first()[0], (json{{"title", "Evening talk"},
                                          {"artist", "Ven. Ananda"},
                                          {"heardAt", kNowMs},
                                          {"artUrl", "https://art/Evening talk.jpg"}}));
}

TEST_F(ListeningLogTest, SurvivesARestartAndClearingEmptiesTheFilesToo) {
  // The log is gone at the end of this statement, so what the next one lists was already on disk
  // when add returned.
  open()->add(item("Metta chant", kNowMs));
  const auto reopened = open();
  EXPECT_EQ(titles(reopened->newest_first()), std::vector<std::string>{"Metta chant"});
  // At this point the first entry has been folded into the whole file by loading and this one
  // waits in the journal, so clearing has to empty both or one of them comes back.
  reopened->add(item("Pirith", kNowMs));
  EXPECT_EQ(reopened->clear(), std::nullopt);
  EXPECT_TRUE(reopened->newest_first().empty());
  EXPECT_TRUE(open()->newest_first().empty());
}

// The file holds titles 0 to 4999, one millisecond apart, the last at 4001 ms before now. Two
// newer items make 5002, so 0 and 1 go and 2 is the oldest left. The list is read through a fresh
// log, which shows that the limit also holds for what is on disk.
TEST_F(ListeningLogTest, KeepsTheNewestFiveThousand) {
  json full = json::array();
  for (std::int64_t i = 0; i < 5000; ++i)
    full.push_back(entry(std::to_string(i), kNowMs - 9000 + i));
  write_log(full);
  const auto log = open();
  log->add(item("5000", kNowMs - 4000));
  log->add(item("5001", kNowMs - 3999));
  const json entries = open()->newest_first();
  ASSERT_EQ(entries.size(), ListeningLog::kMaxEntries);
  EXPECT_EQ(entries.front()["title"], "5001");
  EXPECT_EQ(entries.back()["title"], "2");
}

// Times heard, against the host's clock at kNow: what is kept of an item heard then, beside one
// heard a day ago and one added after it.
struct HeardAtCase {
  std::string name;
  std::int64_t heard_at_ms;
  // Not always the time given: a time too far ahead is kept as the host's present time.
  std::optional<std::int64_t> kept_as;  // none: left out
};

class ListeningLogHeardAtTest : public ListeningLogTest,
                                public testing::WithParamInterface<HeardAtCase> {
 protected:
  void expect_kept(const ListeningLog& log) const {
    json expected = json::array({entry("a day ago", kNowMs - kDayMs)});
    if (GetParam().kept_as) expected.push_back(entry("given", *GetParam().kept_as));
    json entries = log.newest_first();
    // Turned to oldest first, the order in which the expected entries are sorted below.
    std::reverse(entries.begin(), entries.end());
    json without_later = json::array();
    for (const json& e : entries) {
      // The item named "later" is there to show that adding still works after the given one; it is
      // left out here so that one check serves both adding and loading.
      if (e["title"] != "later") without_later.push_back(e);
    }
    // The given item may belong on either side of the one from a day ago: ninety days back it
    // comes first, at the present time it comes last.
    std::stable_sort(expected.begin(), expected.end(), [](const json& a, const json& b) {
      return a["heardAt"].get<std::int64_t>() < b["heardAt"].get<std::int64_t>();
    });
    EXPECT_EQ(without_later, expected);
  }
};

TEST_P(ListeningLogHeardAtTest, AddingKeepsWhatTheHostsClockAllows) {
  const auto log = open();
  log->add({"a day ago", "", kNowMs - kDayMs, ""});
  // An item too old to keep is no failure: add reports success and the item is simply not listed.
  ASSERT_EQ(log->add({"given", "", GetParam().heard_at_ms, ""}).failure, std::nullopt);
  ASSERT_EQ(log->add({"later", "", kNowMs, ""}).failure, std::nullopt);
  expect_kept(*log);
  // The check above passes over this item, so its presence needs a look of its own.
  const std::vector<std::string> kept = titles(log->newest_first());
  EXPECT_NE(std::find(kept.begin(), kept.end(), "later"), kept.end());
  // The same must hold after a reload, when the entries come from the files and not from the first
  // log's memory.
  expect_kept(*open());
}

// The given entry stands first in the file whatever its time, so loading cannot count on the file
// being sorted.
TEST_P(ListeningLogHeardAtTest, LoadingKeepsWhatTheHostsClockAllows) {
  write_log(
      json::array({entry("given", GetParam().heard_at_ms), entry("a day ago", kNowMs - kDayMs)}));
  expect_kept(*open());
  // What loading dated anew is written so.
  expect_kept(*open());
}

// Both limits include their last millisecond. Exactly ninety days back is kept and one more is
// dropped; five minutes ahead keeps its time and one more is set to now. Ahead, however far, an
// item is dated anew and not dropped, so a wrong clock elsewhere does not lose it.
INSTANTIATE_TEST_SUITE_P(
    HeardAt, ListeningLogHeardAtTest,
    testing::Values(HeardAtCase{"now", kNowMs, kNowMs},
                    HeardAtCase{"ninety days ago", kNowMs - 90 * kDayMs, kNowMs - 90 * kDayMs},
                    HeardAtCase{"a moment before ninety days", kNowMs - 90 * kDayMs - 1, {}},
                    HeardAtCase{"a year ago", kNowMs - 365 * kDayMs, {}},
                    HeardAtCase{"within the margin ahead", kNowMs + 5 * kMinuteMs,
                                kNowMs + 5 * kMinuteMs},
                    HeardAtCase{"past the margin ahead", kNowMs + 5 * kMinuteMs + 1, kNowMs},
                    HeardAtCase{"a hundred days ahead", kNowMs + 100 * kDayMs, kNowMs}),
    CaseName());

// The limits of what an add may carry: the page's own, so that the station cannot fill the file.
struct FieldCase {
  std::string name;
  HeardItem given;
  bool saved;
  // Empty when the picture was too long: that costs the entry its picture, while a text too long
  // costs the whole entry.
  std::string kept_picture;
};

class ListeningLogFieldTest : public ListeningLogTest,
                              public testing::WithParamInterface<FieldCase> {};

TEST_P(ListeningLogFieldTest, KeepsTheLogsFieldsWithinTheirLimits) {
  const HeardAdded added = open()->add(GetParam().given);
  EXPECT_EQ(added.failure.has_value(), !GetParam().saved);
  // Read by a second log, whose loading also folds the journal in; the size check further down
  // needs that, as add alone leaves the new entry in the journal.
  const json entries = open()->newest_first();
  if (!GetParam().saved) {
    EXPECT_TRUE(entries.empty());
    return;
  }
  ASSERT_EQ(entries.size(), 1U);
  // What add hands back is the entry as stored, with the picture already left out where it was too
  // long, so a caller can show it without reading the log again.
  EXPECT_EQ(entries[0], added.entry);
  EXPECT_EQ(entries[0]["artUrl"], GetParam().kept_picture);
  // Room for two texts at their limit, plus 4096 for the member names, the time and a web picture.
  // A ten megabyte picture or artist that slipped through would go far beyond it.
  EXPECT_LT(fs::file_size(file), 3 * bridge::limit::kTextLength * 2 + 4096);
}

// The start of the address is 12 characters long, so the whole is exactly at the limit and one
// more "a" is past it.
const std::string kLongestWebPicture =
    "https://art/" + std::string(bridge::limit::kWebAddressLength - 12, 'a');
const std::string kTenMegabytePicture =
    "data:image/png;base64," + std::string(10 * 1024 * 1024, 'A');
// The limit for texts is tested in bytes, three for each of the kTextLength characters; "x" takes
// one byte, so this string is three times as many characters long.
const std::string kLongestText(3 * bridge::limit::kTextLength, 'x');

INSTANTIATE_TEST_SUITE_P(
    Fields, ListeningLogFieldTest,
    testing::Values(
        FieldCase{"a web picture at the limit",
                  {"t", "a", kNowMs, kLongestWebPicture},
                  true,
                  kLongestWebPicture},
        FieldCase{
            "a web picture past the limit", {"t", "a", kNowMs, kLongestWebPicture + "a"}, true, ""},
        FieldCase{"a ten megabyte data picture", {"t", "a", kNowMs, kTenMegabytePicture}, true, ""},
        FieldCase{"texts at the limit", {kLongestText, kLongestText, kNowMs, ""}, true, ""},
        FieldCase{"a title past the limit", {kLongestText + "x", "a", kNowMs, ""}, false, ""},
        FieldCase{
            "a ten megabyte artist", {"t", std::string(10 << 20, 'x'), kNowMs, ""}, false, ""}),
    CaseName());

TEST_F(ListeningLogTest, MembersOfAnotherBuildSurviveASave) {
  write_file(file, R"({"version": 2, "entries": [
    {"title": "Metta chant", "artist": "", "heardAt": 1795996000000, "artUrl": "", "rating": 5}
  ]})");
  const auto log = open();
  // Enough adds to set off the folding, which writes the whole file anew. Fewer would leave the
  // old file untouched and prove nothing about unknown members.
  for (std::size_t i = 0; i < ListeningLog::kCompactAfter; ++i) log->add(item("Pirith", kNowMs));
  ASSERT_FALSE(fs::exists(journal));
  const json saved = json::parse(read_file(file));
  EXPECT_EQ(saved["version"], 2);
  // The file keeps its entries oldest first, so the entry with the unknown member is at the front
  // here and at the back of newest_first.
  EXPECT_EQ(saved["entries"][0]["rating"], 5);
  EXPECT_EQ(log->newest_first().back()["rating"], 5);
}

TEST_F(ListeningLogTest, AnAddWritesALineAndTheJournalIsFoldedInEveryHundred) {
  write_log(json::array({entry("Metta chant", kNowMs - 1)}));
  const auto log = open();
  const std::string whole = read_file(file);
  // Stops one add short of the folding, so all of these items must be in the journal and the whole
  // file must still be the same bytes.
  for (std::size_t round = 1; round < ListeningLog::kCompactAfter; ++round) {
    ASSERT_EQ(log->add(item(std::to_string(round), kNowMs)).failure, std::nullopt);
  }
  EXPECT_EQ(read_file(file), whole);
  const std::string lines = read_file(journal);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), ListeningLog::kCompactAfter - 1);

  ASSERT_EQ(log->add(item("last", kNowMs)).failure, std::nullopt);
  // The entry written at the start and kCompactAfter added ones; the add that sets off the folding
  // is included in it.
  EXPECT_EQ(json::parse(read_file(file))["entries"].size(), ListeningLog::kCompactAfter + 1);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"velmirana-listening-log.json"});
}

TEST_F(ListeningLogTest, LoadingFoldsTheJournalInWithoutTwiceWhatAnEarlierFoldHeld) {
  write_log(json::array({entry("Metta chant", kNowMs - 2)}));
  // A fold that stopped before it removed the journal, and an append cut short by a crash.
  write_file(journal, entry("Metta chant", kNowMs - 2).dump() + "\n" +
                          entry("Pirith", kNowMs - 1).dump() + "\n" + R"({"title": "Evening)");
  EXPECT_EQ(titles(open()->newest_first()), (std::vector<std::string>{"Pirith", "Metta chant"}));
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"velmirana-listening-log.json"});
  // The journal is gone by now, so this list can come from the whole file alone and shows that the
  // folding was written.
  EXPECT_EQ(titles(open()->newest_first()), (std::vector<std::string>{"Pirith", "Metta chant"}));
}

TEST_F(ListeningLogTest, ADamagedJournalLineKeepsTheJournalAsideAndTheRestIsTaken) {
  // Unlike an append cut short, the bad line has its line end, so it counts as damage, and the
  // journal is kept under another name with its bytes unchanged.
  const std::string content = entry("Pirith", kNowMs).dump() + "\n[[[\n";
  write_file(journal, content);
  EXPECT_EQ(titles(open()->newest_first()), std::vector<std::string>{"Pirith"});
  const std::vector<std::string> names = names_in(dir.path());
  ASSERT_EQ(names.size(), 2U);
  // The names are compared in sorted order, where "journal" comes before "json".
  EXPECT_TRUE(
      std::regex_match(names[0], std::regex(R"(velmirana-listening-log\.journal\.unreadable-.*)")))
      << names[0];
  EXPECT_EQ(read_file(dir.path() / names[0]), content);
  EXPECT_EQ(names[1], "velmirana-listening-log.json");
}

// A page holds the number asked for, plus the entries that share the moment of its last one.
// Asking for two gives e and d, and c comes along because it was heard when d was. The next page
// starts strictly before the time given, so a c left behind would appear on neither page.
TEST_F(ListeningLogTest, PagesGoBackFromTheNewestAndKeepOneMomentTogether) {
  write_log(json::array({entry("a", kNowMs - 4), entry("b", kNowMs - 3), entry("c", kNowMs - 2),
                         entry("d", kNowMs - 2), entry("e", kNowMs - 1)}));
  const auto log = open();
  const HeardPage first = log->page(std::nullopt, 2);
  EXPECT_EQ(titles(first.entries), (std::vector<std::string>{"e", "d", "c"}));
  EXPECT_TRUE(first.more);
  const HeardPage second = log->page(kNowMs - 2, 2);
  EXPECT_EQ(titles(second.entries), (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(second.more);
  EXPECT_TRUE(log->page(kNowMs - 4, 2).entries.empty());
}

struct DamagedCase {
  std::string name;
  std::string content;
  // Prints the name alone; a failure would otherwise print the content, which is 200,000 brackets
  // long in one of the cases.
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class ListeningLogDamagedTest : public ListeningLogTest,
                                public testing::WithParamInterface<DamagedCase> {};

TEST_P(ListeningLogDamagedTest, StartsEmptyKeepsTheFileAsideAndStillWorks) {
  write_file(file, GetParam().content);
  const auto log = open();
  EXPECT_TRUE(log->newest_first().empty());
  ASSERT_EQ(log->add(item("Pirith", kNowMs)).failure, std::nullopt);
  EXPECT_EQ(titles(log->newest_first()), std::vector<std::string>{"Pirith"});
  // Clearing leaves a whole file behind and does not touch the one set aside, so exactly two names
  // are expected.
  EXPECT_EQ(log->clear(), std::nullopt);

  const std::vector<std::string> names = names_in(dir.path());
  ASSERT_EQ(names.size(), 2U);
  EXPECT_EQ(names[0], "velmirana-listening-log.json");
  EXPECT_TRUE(
      std::regex_match(names[1], std::regex(R"(velmirana-listening-log\.json\.unreadable-.*)")))
      << names[1];
  EXPECT_EQ(read_file(dir.path() / names[1]), GetParam().content);
}

// An entry valid in all its known members, with the time within the limits, so the depth alone can
// make the file count as damaged. The list, the entry and the object around them add three levels:
// a depth of 127 makes 130 in all.
std::string nested_member(int depth) {
  return R"({"entries": [{"title": "", "artist": "", "heardAt": 1795996800000, "artUrl": "", )"
         R"("extra": )" +
         std::string(depth, '[') + std::string(depth, ']') + "}]}";
}

// One bad entry is enough to set the whole file aside. A file of no bytes is damaged too, unlike a
// file that does not exist, which is an empty log.
INSTANTIATE_TEST_SUITE_P(
    Content, ListeningLogDamagedTest,
    testing::Values(
        DamagedCase{"cut_short", R"({"entries": [{"title": "Pi)"}, DamagedCase{"empty", ""},
        DamagedCase{"an_array", "[]"}, DamagedCase{"no_entries", R"({"items": []})"},
        DamagedCase{"entries_not_a_list", R"({"entries": {}})"},
        DamagedCase{"time_as_text",
                    R"({"entries": [{"title": "", "artist": "", "heardAt": "1", "artUrl": ""}]})"},
        DamagedCase{"title_missing",
                    R"({"entries": [{"artist": "", "heardAt": 1, "artUrl": ""}]})"},
        DamagedCase{"unknown_member_nested_100000_deep", nested_member(100'000)},
        DamagedCase{"unknown_member_nested_past_the_limit", nested_member(127)}),
    [](const auto& info) { return info.param.name; });

}  // namespace
