// The cleaning of text that comes from the station: what may travel stays byte for byte, what
// cannot becomes U+FFFD.
#include "platform/text/clean_text.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"

namespace {

// One row for either cleaner: `given` goes in, `cleaned` is the exact result, and `name` becomes
// the test's name through CaseName.
struct TextCase {
  std::string name;
  std::string given;
  std::string cleaned;
};

// U+FFFD written as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

class CleanTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CleanTextTest, ReplacesWhatCannotTravel) {
  EXPECT_EQ(clean_text(GetParam().given), GetParam().cleaned);
}

// The noncharacters are U+FDD0 to U+FDEF and the last two code points of each plane, so the rows
// stand on both sides of those edges. Broken UTF-8 gives one replacement for each longest valid
// beginning: F0 9F could still have become an emoji and gives one, while in ED A0 BD the A0 may
// not follow ED, so each of the three bytes gives its own.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, CleanTextTest,
    testing::Values(
        TextCase{"ascii and controls stay", "Tom & Jerry\t<b>", "Tom & Jerry\t<b>"},
        TextCase{"sinhala stays", "\xE0\xB7\x80\xE0\xB7\x9A\xE0\xB6\xBD",
                 "\xE0\xB7\x80\xE0\xB7\x9A\xE0\xB6\xBD"},
        TextCase{"emoji stays", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        TextCase{"last code point before the noncharacters", "\xEF\xB7\x8F", "\xEF\xB7\x8F"},
        TextCase{"U+FFFD stays", kFffd, kFffd},
        TextCase{"U+10FFFD stays", "\xF4\x8F\xBF\xBD", "\xF4\x8F\xBF\xBD"},
        TextCase{"U+FFFF", "a\xEF\xBF\xBFz", "a" + kFffd + "z"},
        TextCase{"U+FFFE", "\xEF\xBF\xBE", kFffd}, TextCase{"U+FDD0", "\xEF\xB7\x90", kFffd},
        TextCase{"U+FDEF", "\xEF\xB7\xAF", kFffd}, TextCase{"U+1FFFF", "\xF0\x9F\xBF\xBF", kFffd},
        TextCase{"U+10FFFF", "\xF4\x8F\xBF\xBF", kFffd},
        TextCase{"encoded high surrogate", "\xED\xA0\xBD", kFffd + kFffd + kFffd},
        TextCase{"overlong slash", "\xC0\xAF", kFffd + kFffd},
        TextCase{"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        TextCase{"stray continuation byte", "a\x80z", "a" + kFffd + "z"},
        TextCase{"emoji cut after two bytes", "ab\xF0\x9F", "ab" + kFffd},
        TextCase{"cut sequence before ascii", "\xE0\xB7z", kFffd + "z"}),
    CaseName());

class CleanJsonTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(CleanJsonTextTest, CleansEscapesToo) {
  EXPECT_EQ(clean_json_text(GetParam().given), GetParam().cleaned);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, CleanJsonTextTest,
    testing::Values(
        TextCase{"escaped pair stays", R"(["\ud83d\ude00"])", R"(["\ud83d\ude00"])"},
        TextCase{"lone high surrogate", R"(["a\ud83d"])", R"(["a\ufffd"])"},
        TextCase{"lone high surrogate before a letter escape", R"(["\ud83d\n"])",
                 R"(["\ufffd\n"])"},
        TextCase{"lone low surrogate", R"(["\ude00z"])", R"(["\ufffdz"])"},
        TextCase{"two high surrogates", R"(["\uD83D\uD83D"])", R"(["\ufffd\ufffd"])"},
        TextCase{"escaped noncharacter", R"(["\uffff","\uFDD0"])", R"(["\ufffd","\ufffd"])"},
        TextCase{"escaped pair of a noncharacter", R"(["\udbff\udfff"])", R"(["\ufffd"])"},
        TextCase{"escaped backslash before u stays", R"(["\\ud83d"])", R"(["\\ud83d"])"},
        TextCase{"raw noncharacter", "[\"\xEF\xBF\xBF\"]", "[\"" + kFffd + "\"]"},
        TextCase{"short escape stays for the parser", R"(["\u12"])", R"(["\u12"])"}),
    CaseName());

TEST(ParsePageJson, ReadsWhatTheEngineWritesForALoneSurrogate) {
  // JSON.stringify writes a lone surrogate as an escape, which a strict parser refuses.
  const auto parsed = parse_page_json(R"({"title":"Metta \ud83d","artist":"\uffff"})");
  ASSERT_TRUE(parsed.is_object());
  EXPECT_EQ(parsed["title"], "Metta " + kFffd);
  EXPECT_EQ(parsed["artist"], kFffd);
  // Text that breaks off gives a discarded value instead of an exception, so a caller has to check
  // is_discarded() before reading fields.
  EXPECT_TRUE(parse_page_json("{\"title\":").is_discarded());
}

}  // namespace
