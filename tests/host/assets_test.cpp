/*
 * These tests cover the media type chosen for a path, the table of assets loaded from a folder,
 * and the policy tag put into a document. The table tests each load the fixture afresh, from the
 * built-in resources or from a folder on disk, and compare its bytes. The other tests pass short
 * texts straight to the functions and need no fixture.
 */
#include "platform/web/assets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <cstdlib>

#include "platform/web/document_policy.h"

namespace {

constexpr std::string_view kPolicy = "default-src 'self'; script-src 'self' 'sha256-x';";
// The fixture as built into the tests, or a copy of it on disk (the Windows check runs them once
// with a copy whose lines end in CRLF, as a Windows checkout may have them).
QString fixture_root() {
  // A variable that is set but empty counts as not set, so the built-in fixture is used.
  const char* dir = std::getenv("UI_FIXTURE_DIR");
  return dir != nullptr && *dir != '\0' ? QString::fromLocal8Bit(dir) : QStringLiteral(":/fixture");
}

// The line ending the fixture's document uses: the policy goes in, the document's own text stays.
QByteArray line_end_of(const QString& path) {
  QFile file(path);
  // Opened without the Text flag, so Qt does not turn CRLF into LF before the search.
  if (!file.open(QIODevice::ReadOnly)) return "\n";
  return file.readAll().contains("\r\n") ? "\r\n" : "\n";
}

// The content is kPolicy character for character; its single quotes need no escaping inside a
// double-quoted attribute.
const QByteArray kMeta =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; script-src "
    "'self' 'sha256-x';\">";

class MediaTypeTest : public testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(MediaTypeTest, FollowsTheExtension) {
  EXPECT_EQ(platform::media_type_for(GetParam().first), GetParam().second);
}

// Only the last extension counts, so "icon.png.map" is not an image; an unknown or absent
// extension gives the general binary type.
INSTANTIATE_TEST_SUITE_P(Paths, MediaTypeTest,
                         testing::Values(std::pair{"/index.html", "text/html"},
                                         std::pair{"/assets/index-BaLrzULI.js", "text/javascript"},
                                         std::pair{"/assets/index-DCdqZ1dU.css", "text/css"},
                                         std::pair{"/assets/icon.png", "image/png"},
                                         std::pair{"/config.json", "application/json"},
                                         std::pair{"/ads.json", "application/json"},
                                         std::pair{"/assets/icon.png.map",
                                                   "application/octet-stream"},
                                         std::pair{"/README", "application/octet-stream"}));

// Lookups are plain key matches: another case, a missing leading slash or a path with dots in it
// finds nothing, even where a file system would find the file.
TEST(Assets, AreKeyedByTheirExactAbsolutePath) {
  const platform::AssetTable assets = platform::load_assets(fixture_root(), kPolicy);
  ASSERT_EQ(assets.size(), 3u);
  EXPECT_EQ(assets.at("/index.html").media_type, "text/html");
  EXPECT_EQ(assets.at("/assets/app.js").media_type, "text/javascript");
  EXPECT_EQ(assets.at("/config.json").media_type, "application/json");
  EXPECT_FALSE(assets.contains("/Index.html"));
  EXPECT_FALSE(assets.contains("index.html"));
  EXPECT_FALSE(assets.contains("/assets/../index.html"));
}

// The tag goes between the head tag and the line end that followed it, so that line end now comes
// after the tag. The count of 2 is the inserted policy plus the one the document already had.
TEST(Assets, DocumentGetsThePolicyRightAfterHeadAndKeepsItsOwn) {
  const platform::AssetTable assets = platform::load_assets(fixture_root(), kPolicy);
  const QByteArray& html = assets.at("/index.html").body;
  const QByteArray line_end = line_end_of(fixture_root() + "/index.html");
  EXPECT_TRUE(html.contains("<head>" + kMeta + line_end + "    <meta charset=\"UTF-8\" />"));
  EXPECT_TRUE(html.contains("content=\"default-src 'self'\" />"));
  EXPECT_EQ(html.count("Content-Security-Policy"), 2);
}

TEST(Assets, OtherFilesAreServedUnchanged) {
  const platform::AssetTable assets = platform::load_assets(fixture_root(), kPolicy);
  QFile script(fixture_root() + "/assets/app.js");
  // Without this assertion an unopened file would read as empty and blur the cause of the failure.
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  EXPECT_EQ(assets.at("/assets/app.js").body, script.readAll());
}

class PolicyMetaTest : public testing::TestWithParam<std::pair<QByteArray, QByteArray>> {};

TEST_P(PolicyMetaTest, GoesRightAfterTheHeadTag) {
  EXPECT_EQ(platform::insert_policy_meta(GetParam().first, "default-src 'self'; x \"&<"),
            GetParam().second);
}

// The quote, ampersand and less-than sign of the policy are escaped once each, so they cannot end
// the attribute or start a tag.
const QByteArray kSmallMeta =
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'self'; x "
    "&quot;&amp;&lt;\">";

// The cases cover a tag in upper case with an attribute, and a header element, which begins with
// the same letters but must not match. With no head tag the policy goes to the very front.
INSTANTIATE_TEST_SUITE_P(
    Documents, PolicyMetaTest,
    testing::Values(std::pair{QByteArray("<html><head><title>t</title></head></html>"),
                              "<html><head>" + kSmallMeta + "<title>t</title></head></html>"},
                    std::pair{QByteArray("<HTML><HEAD lang=\"en\"><title>t</title>"),
                              "<HTML><HEAD lang=\"en\">" + kSmallMeta + "<title>t</title>"},
                    std::pair{QByteArray("<header></header><head>"),
                              "<header></header><head>" + kSmallMeta},
                    std::pair{QByteArray("<p>no head</p>"), kSmallMeta + "<p>no head</p>"}));

}  // namespace
