// Reason phrases against the IANA registry, the unused and unassigned codes included.
#include "net/http_reason.h"

#include <gtest/gtest.h>

namespace {

// A code no table knows still has a text of its own, so the rows for such codes expect the
// placeholder and never an empty phrase.
struct ReasonCase {
  long code;
  std::string_view phrase;
};

class HttpReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(HttpReasonTest, IsTheRegisteredPhrase) {
  // The comparison is exact, so letter case counts, and so do the angle brackets of the
  // placeholder.
  EXPECT_EQ(http_reason_phrase(GetParam().code), GetParam().phrase);
}

// 306 and 418 sit inside ranges in use yet get the placeholder, as 299 does. 0 and 1000 lie on
// either side of the three-digit codes, so the lookup must also answer numbers outside that range.
INSTANTIATE_TEST_SUITE_P(Codes, HttpReasonTest,
                         testing::Values(ReasonCase{103, "Early Hints"}, ReasonCase{200, "OK"},
                                         ReasonCase{308, "Permanent Redirect"},
                                         ReasonCase{404, "Not Found"},
                                         ReasonCase{421, "Misdirected Request"},
                                         ReasonCase{425, "Too Early"},
                                         ReasonCase{451, "Unavailable For Legal Reasons"},
                                         ReasonCase{511, "Network Authentication Required"},
                                         ReasonCase{306, "<unknown status code>"},
                                         ReasonCase{418, "<unknown status code>"},
                                         ReasonCase{299, "<unknown status code>"},
                                         ReasonCase{0, "<unknown status code>"},
                                         ReasonCase{1000, "<unknown status code>"}));

}  // namespace
