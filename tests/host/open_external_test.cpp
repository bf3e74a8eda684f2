/*
 * Runs is_openable_url over a table of addresses and compares its verdict with the expected flag,
 * printing the address on a mismatch. An address passes on its scheme, http, https, mailto or tel,
 * and is refused if it has none.
 */
#include "platform/desktop_integration/open_external.h"

#include <gtest/gtest.h>

namespace {

class OpenableTest : public testing::TestWithParam<std::pair<const char*, bool>> {};

TEST_P(OpenableTest, OnlyWebMailAndPhoneAddressesLeave) {
  EXPECT_EQ(platform::is_openable_url(GetParam().first), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenableTest,
    testing::Values(
        std::pair{"https://www.velmirana.lk/", true},
        std::pair{"http://radio.velmirana.lk/public/velmirana-fm/history", true},
        std::pair{"HTTPS://WWW.VELMIRANA.LK", true}, std::pair{"mailto:info@velmirana.lk", true},
        std::pair{"tel:+94112345678", true}, std::pair{"file:///etc/passwd", false},
        std::pair{"javascript:alert(1)", false}, std::pair{"app://localhost/index.html", false},
        std::pair{"velmirana://open", false}, std::pair{"ftp://example.org/file", false},
        std::pair{"/index.html", false}, std::pair{"www.velmirana.lk", false},
        std::pair{"https://", false}, std::pair{"mailto:", false}, std::pair{"", false}));

}  // namespace
