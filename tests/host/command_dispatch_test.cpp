/*
 * Sends commands by name to a real App with no window and checks both the answers and what they
 * leave behind. Each call runs the event loop until its answer arrives, so commands that answer at
 * once and those that answer from a worker are tested the same way. The objects the commands work
 * on are handed to the app with manage() before the call: a Storage over a file in a temporary
 * folder, and for one test a listening log. A successful answer is JSON text, while a failed one
 * carries a plain message.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/commands.h"
#include "dispatch_and_wait.h"
#include "platform/framework/app.h"
#include "platform/windowing/web_window.h"
#include "storage/host_storage.h"
#include "storage/listening_log.h"
#include "storage/persistent_store.h"
#include "window_pair/relay.h"

namespace {

using nlohmann::json;

class CommandDispatchTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_dir_.isValid());
    app_.manage(std::make_shared<Storage>(storage_file()));
  }

  // Arguments travel as a JSON object keyed by name. A call with no answer within the default ten
  // seconds comes back as a failure, so a test fails instead of hanging.
  platform::CommandResult call(const std::string& command, const json& args) {
    return dispatch_and_wait(app_, command, args);
  }

  std::filesystem::path storage_file() const {
    return std::filesystem::path(data_dir_.path().toStdString()) / "velmirana-storage.json";
  }

  // Must stay above app_: members are built in order, and app_ takes its path from this folder.
  // They are destroyed in reverse, so the app is gone before the folder is deleted.
  QTemporaryDir data_dir_;
  platform::App app_{{}, data_dir_.path().toStdString(), {}, dispatch_command};
};

// `failure` is the whole message, compared word for word, so rewording an error in the dispatcher
// means changing the table too.
struct FailingCall {
  std::string command;
  json args;
  std::string failure;
};

// Takes only the parameter interface, because CommandDispatchTest is already a testing::Test and a
// second one would make the base ambiguous.
class FailingCallTest : public CommandDispatchTest,
                        public testing::WithParamInterface<FailingCall> {};

// The store starts from a file written as no save would write it, so any save shows.
TEST_P(FailingCallTest, AnswersTheFailureWithoutRunningTheBody) {
  const std::string kept = R"({"kept":"1"})";
  // The unnamed stream closes at the end of this statement, so the text is on disk before the new
  // Storage is made from the file.
  std::ofstream(storage_file()) << kept;
  auto storage = std::make_shared<Storage>(storage_file());
  // The Storage from SetUp was made before the file existed, so the test hands over one made after
  // it.
  app_.manage(storage);
  const platform::CommandResult result = call(GetParam().command, GetParam().args);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.payload, GetParam().failure);
  // Memory and file are checked separately: a body that ran could have changed the map without
  // saving it, or saved the same map in another layout.
  EXPECT_EQ(storage->get("kept"), "1");
  EXPECT_EQ(storage->get("k"), std::nullopt);
  std::ifstream file(storage_file());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kept);
}

// Names match by exact case, and the message tells an unknown command from one that is not
// allowed. Arguments are checked in turn and the first bad one is reported: with {"value": 5} both
// are wrong, but only the missing `key` is named. A number, object, null or boolean is not
// converted to a string, and an array has no names, so its first argument counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailingCallTest,
    testing::Values(
        FailingCall{"store_sett", {{"key", "k"}, {"value", "v"}}, "command store_sett not found"},
        FailingCall{"Store_Set", {{"key", "k"}, {"value", "v"}}, "command Store_Set not found"},
        FailingCall{"STORE_REMOVE", {{"key", "kept"}}, "command STORE_REMOVE not found"},
        FailingCall{"store_set",
                    {{"value", 5}},
                    "invalid args `key` for command `store_set`: command store_set missing "
                    "required key key"},
        FailingCall{"store_set",
                    {{"key", "k"}, {"value", 5}},
                    "invalid args `value` for command `store_set`: expected a string"},
        FailingCall{"store_set",
                    {{"key", "k"}, {"value", {{"a", 1}}}},
                    "invalid args `value` for command `store_set`: expected a string"},
        FailingCall{"store_set",
                    {{"key", nullptr}, {"value", "v"}},
                    "invalid args `key` for command `store_set`: expected a string"},
        FailingCall{"store_remove", json::array({"kept"}),
                    "invalid args `key` for command `store_remove`: command store_remove "
                    "missing required key key"},
        FailingCall{"relay_radio_state", json::object(),
                    "invalid args `json` for command `relay_radio_state`: command "
                    "relay_radio_state missing required key json"},
        FailingCall{"relay_radio_command",
                    {{"cmd", true}},
                    "invalid args `cmd` for command `relay_radio_command`: expected a string"},
        FailingCall{"show_song_notification",
                    {{"title", "Metta Sutta"}, {"artist", "Ven. Ananda"}},
                    "invalid args `art` for command `show_song_notification`: command "
                    "show_song_notification missing required key art"},
        FailingCall{"fetch_json",
                    {{"url", 42}},
                    "invalid args `url` for command `fetch_json`: expected a string"},
        FailingCall{"window.set_size", json::object(), "window.set_size not allowed"},
        FailingCall{"window.unminimize", json::object(), "window.unminimize not allowed"},
        FailingCall{"os.hostname", json::object(), "os.hostname not allowed"},
        FailingCall{"autostart.enable", json::object(), "command autostart.enable not found"}));

TEST_F(CommandDispatchTest, StoreCommandsKeepTheMapAndItsFile) {
  EXPECT_EQ(call("store_set", {{"key", "velmirana_volume"}, {"value", "0.7"}}).payload, "true");
  // The payload is JSON, so a stored string comes back in quotes; a key that was never set gives a
  // bare null, which no stored string can look like.
  EXPECT_EQ(call("store_get", {{"key", "velmirana_volume"}}).payload, R"("0.7")");
  EXPECT_TRUE(std::filesystem::exists(storage_file()));
  // Reads the file afresh instead of asking the app, which shows that the save was finished by the
  // time the command answered.
  EXPECT_EQ(load_storage(storage_file()), (StorageMap{{"velmirana_volume", "0.7"}}));

  EXPECT_EQ(call("store_get", {{"key", "never set"}}).payload, "null");
  // Removing a key that is not there is a success, not an error.
  EXPECT_EQ(call("store_remove", {{"key", "never set"}}).payload, "true");
  EXPECT_EQ(call("store_remove", {{"key", "velmirana_volume"}}).payload, "true");
  EXPECT_TRUE(load_storage(storage_file()).empty());
}

// The UI reads the platform in Node's spelling.
#if defined(_WIN32)
constexpr const char* kPlatformPayload = R"("win32")";
#elif defined(__APPLE__)
constexpr const char* kPlatformPayload = R"("darwin")";
#else
// Any system that is neither Windows nor Apple is expected to answer as linux.
constexpr const char* kPlatformPayload = R"("linux")";
#endif

TEST_F(CommandDispatchTest, ArgumentsBeyondTheNamedOnesAreIgnored) {
  const platform::CommandResult result = call("get_platform", {{"unused", 1}, {"key", "x"}});
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.payload, kPlatformPayload);
}

TEST_F(CommandDispatchTest, RelayCommandsAnswerNullWithNoWindowListening) {
  EXPECT_EQ(call("relay_freq_data", {{"json", "[1,2,3]"}}).payload, "null");
  // Empty text is a valid argument; only leaving `json` out is refused, as the table of failing
  // calls shows.
  EXPECT_EQ(call("relay_radio_state", {{"json", ""}}).payload, "null");
  EXPECT_EQ(call("request_radio_state", json::object()).payload, "null");
}

TEST_F(CommandDispatchTest, TaskCommandAnswersFromTheWorkerPool) {
  // Text that is no address fails by itself, so the test needs no server.
  const platform::CommandResult result = call("fetch_json", {{"url", "not a url"}});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.payload.empty());
}

TEST_F(CommandDispatchTest, ASnapshotLargerThanAPictureAndItsTextsIsRefused) {
  // Well-formed JSON with 6 << 20, or 6,291,456, characters of picture data, so its size is the
  // only ground for refusal.
  const std::string huge =
      R"({"nowPlaying": {"artUrl": "data:image/png;base64,)" + std::string(6 << 20, 'A') + R"("}})";
  EXPECT_FALSE(call("relay_radio_state", {{"json", huge}}).ok);
}

// The log's file work never runs on the event-loop thread: the log reads its clock there.
TEST_F(CommandDispatchTest, ListeningLogCommandsRunOffTheEventLoopThread) {
  // Atomic because the clock may set it on a worker thread while this thread reads it. It is never
  // set back, so one read of the clock on the wrong thread is enough to show at the end.
  std::atomic<bool> on_event_loop = false;
  const auto main_thread = std::this_thread::get_id();
  // The injected clock doubles as the probe for the thread. It refers to locals of this test while
  // app_ holds on to the log for longer, so the log must not read it after the test body ends.
  auto log = std::make_shared<ListeningLog>(
      std::filesystem::path(data_dir_.path().toStdString()) / "velmirana-listening-log.json", [&] {
        if (std::this_thread::get_id() == main_thread) on_event_loop = true;
        return std::chrono::system_clock::now();
      });
  app_.manage(log);
  // The time travels as decimal text in milliseconds since the epoch, and `limit` is sent as text
  // too.
  const auto now_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  const platform::CommandResult added =
      call("listening_log_add", {{"title", "Pirith"},
                                 {"artist", "Ven. Test"},
                                 {"heardAt", std::to_string(now_ms)},
                                 {"artUrl", ""}});
  ASSERT_TRUE(added.ok) << added.payload;
  EXPECT_EQ(json::parse(added.payload)["title"], "Pirith");
  const platform::CommandResult page =
      call("listening_log_page", {{"before", ""}, {"limit", "10"}});
  ASSERT_TRUE(page.ok) << page.payload;
  // Both sides are parsed first, so the order of keys and the spacing do not matter. The entry
  // that add answers must equal the one a page lists.
  EXPECT_EQ(json::parse(page.payload)["entries"][0], json::parse(added.payload));
  EXPECT_EQ(json::parse(page.payload)["more"], false);
  // An empty `before` is accepted above, but text that is not a number is refused.
  EXPECT_FALSE(call("listening_log_page", {{"before", "x"}, {"limit", "10"}}).ok);
  // Checked last, so that it covers the refused call as well.
  EXPECT_FALSE(on_event_loop);
}

// The text may itself be JSON but has to arrive as one string: togglePlay travels as "togglePlay"
// with its quotes, and an object travels as a quoted string that the receiver parses a second
// time.
TEST(RelayPayload, CarriesTheTextUnchangedAsAJsonString) {
  for (const std::string& text :
       {std::string(""), std::string("togglePlay"),
        std::string(R"({"isPlaying": true, "title": "Pirith \"Chant\"\n\t\\ ☸"})")}) {
    EXPECT_EQ(json::parse(text_payload(text)).get<std::string>(), text);
  }
}

}  // namespace
