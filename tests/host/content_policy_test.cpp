// The content policy the host is built with, resolved from content-policy.json and a station
// profile at build time.
#include <gtest/gtest.h>

#include <string>

#include "platform/web/document_policy.h"
#include "platform/web/page_script.h"
#include "production_content_policy.h"
#include "test_content_policy.h"

namespace {

// The directive's text, from its name to its semicolon.
std::string directive(const std::string& policy, const std::string& name) {
  // The space after the name keeps script-src from matching script-src-elem. The result leaves out
  // the semicolon; with no semicolon the rest of the line is taken, and a directive that is not
  // there gives empty text.
  const std::size_t start = policy.find(name + ' ');
  return start == std::string::npos ? "" : policy.substr(start, policy.find(';', start) - start);
}

// Compares the whole line, so a change to the production profile or the shared policy has to be
// repeated here on purpose.
TEST(ContentPolicy, ProductionProfileGivesTheShippedPolicyLine) {
  EXPECT_EQ(
      production_policy::kContentPolicy,
      "default-src 'self'; script-src 'self' 'unsafe-inline' 'unsafe-eval'; style-src 'self' "
      "'unsafe-inline' https://fonts.googleapis.com; img-src 'self' data: https: blob: asset: "
      "http://asset.localhost; media-src 'self' https: blob: http:; font-src 'self' data: "
      "https://fonts.gstatic.com; connect-src 'self' https://radio.velmirana.lk "
      "http://radio.velmirana.lk https://www.velmirana.lk wss: ws: ipc: http://ipc.localhost; "
      "frame-src 'self' https://radio.velmirana.lk blob:;");
}

// The local server has to stand in both directives: connect-src covers requests to it, frame-src
// the showing of its pages in a frame.
TEST(ContentPolicy, TestProfileAllowsTheLocalStationServer) {
  const std::string policy(test_policy::kContentPolicy);
  EXPECT_EQ(directive(policy, "connect-src"),
            "connect-src 'self' http://127.0.0.1:47810 wss: ws: ipc: http://ipc.localhost");
  EXPECT_EQ(directive(policy, "frame-src"), "frame-src 'self' http://127.0.0.1:47810 blob:");
}

// Rebuilds the directive from the list, so sources must agree in spelling and in order. The list
// is a second form of the same rule, and a source missing from one would make the two disagree on
// a picture.
TEST(ContentPolicy, PictureSourcesAreThoseOfTheLinesPictureDirective) {
  std::string joined = "img-src";
  for (const std::string_view source : production_policy::kPictureSources) {
    joined += ' ' + std::string(source);
  }
  EXPECT_EQ(directive(std::string(production_policy::kContentPolicy), "img-src"), joined);
}

TEST(ScriptDigest, IsTheBase64Sha256SourceExpression) {
  EXPECT_EQ(platform::sha256_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(platform::sha256_source("abc"),
            "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  // A SHA-256 digest is 32 bytes, or 44 base64 characters; with the prefix sha256- (7) and two
  // quotes that makes 53.
  EXPECT_EQ(platform::sha256_source(platform::make_page_script()).size(), 53u);
}

TEST(ScriptDigest, ServedPolicyCarriesItAtTheEndOfScriptSrcOnly) {
  const std::string digest = platform::sha256_source(platform::make_page_script());
  const std::string served =
      platform::with_script_source(production_policy::kContentPolicy, digest);
  EXPECT_EQ(directive(served, "script-src"),
            "script-src 'self' 'unsafe-inline' 'unsafe-eval' " + digest);
  // The first and the last place found are the same, so the digest occurs exactly once in the
  // line.
  EXPECT_EQ(served.find(digest), served.rfind(digest));
  EXPECT_TRUE(served.ends_with("frame-src 'self' https://radio.velmirana.lk blob:;"));
}

// script-src-elem only begins like script-src. A search by prefix would put the source into the
// wrong directive.
TEST(ScriptDigest, PolicyWithoutScriptSrcIsLeftAsItIs) {
  EXPECT_EQ(platform::with_script_source("default-src 'self'; script-src-elem 'self';", "'x'"),
            "default-src 'self'; script-src-elem 'self';");
}

}  // namespace
