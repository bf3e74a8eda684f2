// The listening log as CSV: quoting, the guard against formulas, and the local time of each entry.
#include "storage/listening_log_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"

namespace {

using nlohmann::json;
using std::chrono::seconds;

// Spelled out here and not taken from the writer, so a change to a column's name, the order of
// columns or the CRLF line end fails these tests.
constexpr std::string_view kHeader = "Heard at,Title,Artist,Picture address\r\n";
constexpr std::int64_t kNoonUtc = 1'765'886'400'000;  // 2025-12-16T12:00:00Z

struct RowCase {
  std::string name;
  std::string title;
  std::string artist;
  std::string art_url;
  // An empty last field still leaves its comma: the title "Talk, part 2" by "a" without a picture
  // gives "Talk, part 2" in quotes, then ,a, and the line end.
  std::string row;  // after the time field and its comma
};

class CsvRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(CsvRowTest, QuotesAndGuardsEachField) {
  const RowCase& given = GetParam();
  // The explicit json::array keeps a log of one entry a list, whatever the braces inside could be
  // read as.
  const json entries = json::array({{{"title", given.title},
                                     {"artist", given.artist},
                                     {"artUrl", given.art_url},
                                     {"heardAt", kNoonUtc}}});
  // The zero offset and the fixed moment make the time field the same in each row, so a failure
  // points at the three text fields.
  EXPECT_EQ(listening_log_csv(entries, [](std::int64_t) { return seconds{0}; }),
            std::string(kHeader) + "2025-12-16T12:00:00+00:00," + given.row + "\r\n");
}

// A comma, a quote, a line feed or a carriage return puts the field in quotes. An apostrophe goes
// first when the field starts with a tab or a carriage return, or when =, +, - or @ is its first
// character after leading white space. The guard goes inside the quotes: =HYPERLINK("x") becomes
// "'=HYPERLINK(""x"")". Spaces alone and a sign further in stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Fields, CsvRowTest,
    testing::Values(
        RowCase{"plain", "Morning Chant", "Ven. Ananda", "https://x/a.jpg",
                "Morning Chant,Ven. Ananda,https://x/a.jpg"},
        RowCase{"empty fields", "", "", "", ",,"},
        RowCase{"comma", "Talk, part 2", "a", "", "\"Talk, part 2\",a,"},
        RowCase{"quotes doubled", "The \"Middle\" Way", "a", "", "\"The \"\"Middle\"\" Way\",a,"},
        RowCase{"line feed", "one\ntwo", "a", "", "\"one\ntwo\",a,"},
        RowCase{"carriage return inside", "one\rtwo", "a", "", "\"one\rtwo\",a,"},
        RowCase{"sinhala unchanged", "\xE0\xB7\x80\xE0\xB7\x9A", "a", "",
                "\xE0\xB7\x80\xE0\xB7\x9A,a,"},
        RowCase{"equals sign", "=HYPERLINK(\"x\")", "a", "", "\"'=HYPERLINK(\"\"x\"\")\",a,"},
        RowCase{"plus", "+1", "a", "", "'+1,a,"}, RowCase{"minus", "a", "-1", "", "a,'-1,"},
        RowCase{"at sign", "a", "@SUM(1)", "", "a,'@SUM(1),"},
        RowCase{"tab", "\tx", "a", "", "'\tx,a,"},
        RowCase{"carriage return first", "\rx", "a", "", "\"'\rx\",a,"},
        RowCase{"space before equals sign", " =HYPERLINK(1)", "a", "", "' =HYPERLINK(1),a,"},
        RowCase{"spaces and tab before at sign", "a", " \t @SUM(1)", "", "a,' \t @SUM(1),"},
        RowCase{"line feed before minus", "\n-1", "a", "", "\"'\n-1\",a,"},
        RowCase{"spaces only", "  ", "a", "", "  ,a,"},
        RowCase{"picture address guarded", "a", "b", "=x", "a,b,'=x"},
        RowCase{"sign later stays", "a-b=c", "a", "", "a-b=c,a,"}),
    CaseName());

struct TimeCase {
  std::string name;
  std::int64_t heard_at_ms;
  // What the callback answers: seconds to add to UTC, negative to the west.
  seconds offset;
  std::string text;
};

class CsvTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(CsvTimeTest, WritesLocalTimeWithItsOffset) {
  const TimeCase& given = GetParam();
  const json entries = json::array(
      {{{"title", "t"}, {"artist", "a"}, {"artUrl", ""}, {"heardAt", given.heard_at_ms}}});
  EXPECT_EQ(listening_log_csv(entries,
                              [&](std::int64_t moment_ms) {
                                // The writer must ask for the offset at the entry's own moment, in
                                // unrounded milliseconds, because a zone's offset can differ from
                                // one date to another.
                                EXPECT_EQ(moment_ms, given.heard_at_ms);
                                return given.offset;
                              }),
            std::string(kHeader) + given.text + ",t,a,\r\n");
}

// The offset moves the clock time and is also written after it: noon plus 19,800 s is 17:30 with
// +05:30. Noon less 13 hours falls on the day before, so the date has to be taken after the shift.
// At -1000 ms the time is one second before 1970.
INSTANTIATE_TEST_SUITE_P(
    Zones, CsvTimeTest,
    testing::Values(
        TimeCase{"utc", kNoonUtc, seconds{0}, "2025-12-16T12:00:00+00:00"},
        TimeCase{"milliseconds dropped", kNoonUtc + 999, seconds{0}, "2025-12-16T12:00:00+00:00"},
        TimeCase{"colombo", kNoonUtc, seconds{5 * 3600 + 1800}, "2025-12-16T17:30:00+05:30"},
        TimeCase{"west into yesterday", kNoonUtc, seconds{-13 * 3600}, "2025-12-15T23:00:00-13:00"},
        TimeCase{"east into tomorrow", kNoonUtc + 43'200'000, seconds{3600},
                 "2025-12-17T01:00:00+01:00"},
        TimeCase{"before 1970", -1000, seconds{0}, "1969-12-31T23:59:59+00:00"}),
    CaseName());

// Without entries there is no empty row after the header's line end.
TEST(CsvLogTest, EmptyLogIsTheHeaderAlone) {
  EXPECT_EQ(listening_log_csv(json::array(), [](std::int64_t) { return seconds{0}; }), kHeader);
}

// The rows follow the array as it stands, here the newer entry first.
TEST(CsvLogTest, KeepsTheOrderGiven) {
  const json entries = json::array(
      {{{"title", "new"}, {"artist", "a"}, {"artUrl", ""}, {"heardAt", kNoonUtc + 1000}},
       {{"title", "old"}, {"artist", "a"}, {"artUrl", ""}, {"heardAt", kNoonUtc}}});
  EXPECT_EQ(listening_log_csv(entries, [](std::int64_t) { return seconds{0}; }),
            std::string(kHeader) + "2025-12-16T12:00:01+00:00,new,a,\r\n" +
                "2025-12-16T12:00:00+00:00,old,a,\r\n");
}

}  // namespace
