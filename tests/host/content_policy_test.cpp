#include "content_policy.h"

#include <gtest/gtest.h>

#include "platform/document_policy.h"
#include "platform/page_script.h"
#include "production_profile.h"
#include "test_profile.h"

namespace {

StationHosts production_hosts() {
  return {production_profile::kWebsite, production_profile::kStreamingApi,
          production_profile::kFontStyleSheets, production_profile::kFontFiles};
}

// The directive's text, from its name to its semicolon.
std::string directive(const std::string& policy, const std::string& name) {
  const std::size_t start = policy.find(name + ' ');
  return start == std::string::npos ? "" : policy.substr(start, policy.find(';', start) - start);
}

TEST(ContentPolicy, ProductionProfileGivesTheShippedPolicyLine) {
  EXPECT_EQ(
      compose_content_policy(production_hosts()),
      "default-src 'self'; script-src 'self' 'unsafe-inline' 'unsafe-eval'; style-src 'self' "
      "'unsafe-inline' https://fonts.googleapis.com; img-src 'self' data: https: blob: asset: "
      "http://asset.localhost; media-src 'self' https: blob: http:; font-src 'self' data: "
      "https://fonts.gstatic.com; connect-src 'self' https://radio.velmirana.lk "
      "http://radio.velmirana.lk https://www.velmirana.lk wss: ws: ipc: http://ipc.localhost; "
      "frame-src 'self' https://radio.velmirana.lk blob:;");
}

TEST(ContentPolicy, TestProfileAllowsTheLocalStationServer) {
  const std::string policy =
      compose_content_policy({test_profile::kWebsite, test_profile::kStreamingApi,
                              test_profile::kFontStyleSheets, test_profile::kFontFiles});
  EXPECT_EQ(directive(policy, "connect-src"),
            "connect-src 'self' http://127.0.0.1:47810 wss: ws: ipc: http://ipc.localhost");
  EXPECT_EQ(directive(policy, "frame-src"), "frame-src 'self' http://127.0.0.1:47810 blob:");
}

TEST(ContentPolicy, HostsGivenWithAPathContributeOnlyTheirOrigin) {
  StationHosts hosts = production_hosts();
  hosts.streaming_api = "https://radio.example.org:8443/api/";
  EXPECT_EQ(directive(compose_content_policy(hosts), "frame-src"),
            "frame-src 'self' https://radio.example.org:8443 blob:");
}

TEST(ScriptDigest, IsTheBase64Sha256SourceExpression) {
  EXPECT_EQ(platform::sha256_source(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
  EXPECT_EQ(platform::sha256_source("abc"),
            "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  EXPECT_EQ(platform::sha256_source(platform::make_page_script()).size(), 53u);
}

TEST(ScriptDigest, ServedPolicyCarriesItAtTheEndOfScriptSrcOnly) {
  const std::string digest = platform::sha256_source(platform::make_page_script());
  const std::string served =
      platform::with_script_source(compose_content_policy(production_hosts()), digest);
  EXPECT_EQ(directive(served, "script-src"),
            "script-src 'self' 'unsafe-inline' 'unsafe-eval' " + digest);
  EXPECT_EQ(served.find(digest), served.rfind(digest));
  EXPECT_TRUE(served.ends_with("frame-src 'self' https://radio.velmirana.lk blob:;"));
}

TEST(ScriptDigest, PolicyWithoutScriptSrcIsLeftAsItIs) {
  EXPECT_EQ(platform::with_script_source("default-src 'self'; script-src-elem 'self';", "'x'"),
            "default-src 'self'; script-src-elem 'self';");
}

}  // namespace
