// Which cover pictures the host may use: those the page's own picture sources admit.
#include "desktop/cover_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"

namespace {

// Written as in the policy line: a bare scheme admits its addresses, and a host source is tied to
// its port. 'self' admits none of the addresses tried here, not even a relative one.
const std::vector<std::string> kSources{"'self'",
                                        "data:",
                                        "https:",
                                        "blob:",
                                        "asset:",
                                        "http://asset.localhost",
                                        "http://127.0.0.1:47810"};

struct PictureCase {
  std::string name;
  std::string address;
  bool allowed;
};

class PictureAllowedTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureAllowedTest, FollowsThePagesPictureSources) {
  EXPECT_EQ(picture_allowed_by(GetParam().address, kSources), GetParam().allowed);
}

// `length` counts the whole address with its 22-character head, so the limit is on the text and
// not on the decoded picture. It must be at least 22, or the unsigned subtraction wraps round.
std::string data_address(std::size_t length) {
  const std::string head = "data:image/png;base64,";
  return head + std::string(length - head.size(), 'A');
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, PictureAllowedTest,
    testing::Values(
        PictureCase{"any https host", "https://cdn.example.org/art/1.jpg", true},
        PictureCase{"plain http elsewhere", "http://cdn.example.org/art/1.jpg", false},
        PictureCase{"the local network over http", "http://192.168.1.1/cover.png", false},
        PictureCase{"loopback on another port", "http://127.0.0.1:47811/pixel.png", false},
        PictureCase{"a named host source", "http://127.0.0.1:47810/art/1.png", true},
        PictureCase{"a host source over https", "https://asset.localhost/art.png", true},
        PictureCase{"a host source on another port", "http://asset.localhost:81/art.png", false},
        PictureCase{"a file", "file:///etc/passwd", false},
        PictureCase{"script", "javascript:alert(1)", false}, PictureCase{"no address", "", false},
        PictureCase{"a relative address", "/art/1.png", false},
        PictureCase{"data of 256 KiB", data_address(kMaxDataPictureBytes), true},
        PictureCase{"data past 256 KiB", data_address(kMaxDataPictureBytes + 1), false}),
    CaseName());

// Shows that https is not admitted by itself; it takes the https: source in the list.
TEST(PictureAllowed, NothingWithoutSources) {
  EXPECT_FALSE(picture_allowed_by("https://cdn.example.org/art/1.jpg", {"'self'"}));
}

}  // namespace
