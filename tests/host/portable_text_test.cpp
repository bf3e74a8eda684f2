// The time stamp and the header-name comparison that replace the C library's per-system calls.
#include <gtest/gtest.h>

#include <chrono>

#include "case_name.h"
#include "platform/text/ascii_case.h"
#include "platform/text/utc_time.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::system_clock;

struct StampCase {
  std::string name;
  system_clock::time_point moment;
  std::string stamp;
};

class UtcTimeStampTest : public testing::TestWithParam<StampCase> {};

TEST_P(UtcTimeStampTest, FormatsTheMomentInUtc) {
  EXPECT_EQ(platform::utc_time_stamp(GetParam().moment), GetParam().stamp);
}

// The clock counts from 1970-01-01 00:00:00 UTC, so at(seconds(-1)) is the last second of 1969.
system_clock::time_point at(seconds since_epoch) { return system_clock::time_point(since_epoch); }

// 951868799 is one second before day 11017 starts (11017 * 86400 = 951868800), which is 1 March
// 2000, so the stamp must show 29 February. One second before the epoch needs rounding down to day
// -1 with 86399 seconds left; rounding toward zero would give day 0 and a negative time.
INSTANTIATE_TEST_SUITE_P(
    Moments, UtcTimeStampTest,
    testing::Values(StampCase{"epoch", at(seconds(0)), "19700101T000000Z"},
                    StampCase{"leap day last second", at(seconds(951868799)), "20000229T235959Z"},
                    StampCase{"year end", at(seconds(1798761599)), "20261231T235959Z"},
                    StampCase{"fraction dropped", at(seconds(1798761599)) + milliseconds(999),
                              "20261231T235959Z"},
                    StampCase{"before the epoch", at(seconds(-1)), "19691231T235959Z"}),
    CaseName());

struct CompareCase {
  std::string name;
  // Views of string literals, which live for the whole run; a view of a temporary string would
  // dangle by the time the test reads it.
  std::string_view a, b;
  bool equal;
};

class AsciiCaseTest : public testing::TestWithParam<CompareCase> {};

TEST_P(AsciiCaseTest, ComparesLettersWithoutCaseAndEverythingElseExactly) {
  EXPECT_EQ(platform::equal_ignoring_ascii_case(GetParam().a, GetParam().b), GetParam().equal);
  // Swapping the arguments catches a comparison that folds just one side or stops at the end of
  // the shorter text.
  EXPECT_EQ(platform::equal_ignoring_ascii_case(GetParam().b, GetParam().a), GetParam().equal);
}

// Upper and lower case ASCII letters differ in bit 0x20, but so do "[" (0x5B) and "{" (0x7B), and
// the bytes 0xC4 and 0xE4. Folding that bit without first checking for a letter would make these
// pairs equal.
INSTANTIATE_TEST_SUITE_P(Pairs, AsciiCaseTest,
                         testing::Values(CompareCase{"same", "location", "location", true},
                                         CompareCase{"mixed case", "Location", "lOCATION", true},
                                         CompareCase{"prefix only", "location", "locationx", false},
                                         CompareCase{"brackets one bit apart", "[", "{", false},
                                         CompareCase{"at sign and grave one bit apart", "@", "`",
                                                     false},
                                         CompareCase{"latin 1 letters", "\xC4", "\xE4", false},
                                         CompareCase{"empty", "", "", true}),
                         CaseName());

}  // namespace
