// The stream_tap_* commands against a local server, as the page calls them.
#include "net/stream_tap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "case_name.h"
#include "dispatch_and_wait.h"
#include "loopback_socket.h"
#include "net/address_rule.h"
#include "net/http_request.h"
#include "net/stream_taps.h"
#include "platform/framework/app.h"
#include "platform/windowing/web_window.h"
#include "station_profile.h"
#include "stream_test_server.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;
using Clock = std::chrono::steady_clock;

// It carries no Content-Length, so a body under this head ends only when the server closes the
// connection.
const std::string kAudioHead = stream_head("200 OK", "Content-Type: audio/mpeg\r\n");

// Bytes of every value, in an order that shows any piece lost, repeated or out of place.
std::string noise(std::size_t size, unsigned seed) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated and the
  // expected bytes rebuilt.
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  // The cast keeps the low 8 bits of each 32-bit number.
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

std::string gzip(const std::string& bytes) {
  z_stream stream{};
  // 15 asks for zlib's largest window, 32 KiB; adding 16 makes it write a gzip header and trailer
  // instead of zlib's own, to match Content-Encoding: gzip.
  deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);  // gzip's form
  // The bound is for this stream's settings, so it is asked after deflateInit2. With that much
  // room a single deflate call with Z_FINISH writes everything, and no loop is needed.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  // Cuts the string from the bound down to the bytes really written.
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// Drives the commands through a platform::App as a page would. A test starts its server, passes
// the server's origin to name_hosts, then opens, reads and closes taps by command, checking the
// JSON or the failure text that comes back.
class StreamTapTest : public testing::Test {
 protected:
  // The taps go where the station profile's hosts are, here the test's servers.
  void name_hosts(std::vector<std::string> origins) {
    addresses_ = std::make_unique<AddressRule>(origins);
    app_.manage(std::make_shared<StreamTaps>(*addresses_));
  }
  // Starts with no host named; a test that never calls name_hosts runs under this empty list.
  void SetUp() override { name_hosts({}); }

  platform::CommandResult call(const std::string& command, const json& args) {
    return dispatch_and_wait(app_, command, args);
  }

  // The tap's id as the page passes it back.
  std::string open(const std::string& url) {
    // Only for opens that should succeed: a refusal's payload is plain text, which json::parse
    // throws on. Tests of refusals use call directly.
    const platform::CommandResult opened = call("stream_tap_open", {{"url", url}});
    EXPECT_TRUE(opened.ok) << opened.payload;
    const json answer = json::parse(opened.payload);
    EXPECT_GT(answer.at("tap").get<std::int64_t>(), 0);
    // The id arrives as a JSON number but is sent back as a string.
    return std::to_string(answer.at("tap").get<std::int64_t>());
  }

  json read(const std::string& tap) {
    const platform::CommandResult result = call("stream_tap_read", {{"tap", tap}});
    EXPECT_TRUE(result.ok) << result.payload;
    // A failed read gives null, which read_to_the_end takes as a reason to stop.
    return result.ok ? json::parse(result.payload) : json();
  }

  // What read_to_the_end gathered. `last` stays null if a read failed or no end came in time.
  struct Received {
    std::string bytes;  // decoded, in the order read
    int reads_with_bytes = 0;
    json last;  // the answer that told the end
  };

  Received read_to_the_end(const std::string& tap) {
    Received received;
    // Keeps a stream that never ends from hanging the test. It is checked between reads, so a read
    // under way is not cut short.
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
      const json answer = read(tap);
      // The ending answer's bytes are not added to the rest; the end test checks that they are
      // empty.
      if (answer.is_null() || answer.at("ended").get<bool>()) {
        received.last = answer;
        break;
      }
      const QByteArray decoded =
          QByteArray::fromBase64(QByteArray::fromStdString(answer.at("bytes").get<std::string>()));
      // A read may answer with no bytes when none came while it waited, so only those that brought
      // some are counted.
      if (!decoded.isEmpty()) ++received.reads_with_bytes;
      received.bytes.append(decoded.constData(), static_cast<std::size_t>(decoded.size()));
    }
    return received;
  }

  // Members are destroyed in reverse order: app_ goes first, while the rule and the data directory
  // it was given still exist. Keep app_ last.
  std::unique_ptr<AddressRule> addresses_;
  QTemporaryDir data_dir_;
  platform::App app_{{}, data_dir_.path().toStdString(), {}, dispatch_command};
};

// How much of what the server sent the page reads.
enum class Read { kAll, kNothing, kAPart };

// One way for a stream to end. The defaults describe an ordinary audio stream read whole with no
// error, so a row names only what differs. Designated initializers must follow the order of these
// fields.
struct EndCase {
  std::string name;
  std::string path;                 // of the address opened
  std::vector<std::string> pieces;  // sent one by one after the head, a moment apart
  std::string head = kAudioHead;
  // JSON null stands for an end without an error.
  json error = nullptr;  // the end's error
  Read read = Read::kAll;
  // The page reads only once the host has hung up: the server holds the connection until then.
  bool read_once_hung_up = false;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const EndCase& end, std::ostream* os) { *os << end.name; }

class StreamTapEndTest : public StreamTapTest, public testing::WithParamInterface<EndCase> {};

// The script serves both hops of a redirect: "/moved" sends the client to "/live" on the same
// server, and the second connection gets the head and the pieces.
TEST_P(StreamTapEndTest, HandsOverTheBytesInOrderThenTellsTheEnd) {
  const EndCase& end = GetParam();
  StreamTestServer server([&](StreamConnection& connection) {
    if (connection.path() == "/moved") {
      connection.send(stream_head("302 Found", "Location: /live\r\n"));
      return;
    }
    if (!connection.send(end.head)) return;
    for (const std::string& piece : end.pieces) {
      if (!connection.send(piece)) return;
      // The pause lets each piece reach the page by itself; the check for more than one read with
      // bytes depends on it.
      std::this_thread::sleep_for(200ms);
    }
    // Holds the connection open so that the end has to come from the client, not from the server
    // closing first.
    if (end.read_once_hung_up) connection.closed_by_client(10s);
  });
  name_hosts({server.url("")});
  const std::string tap = open(server.url(end.path));
  // With no read to drain them, the unread bytes pass the tap's limit. The connection counts as
  // answered only after the script returns, so reading starts once the hang-up is over.
  if (end.read_once_hung_up) {
    ASSERT_TRUE(server.wait_answered(1, 10s));
  }

  const Received received = read_to_the_end(tap);

  std::string sent;
  for (const std::string& piece : end.pieces) sent += piece;
  // The default "missing" tells an absent "error" field from one that is null; without it a lost
  // field could pass as an end without an error.
  EXPECT_EQ(received.last.value("error", json("missing")), end.error) << received.last;
  switch (end.read) {
    case Read::kAll:
      // Compared inside EXPECT_TRUE so that a failure prints two sizes and not thousands of bytes
      // of noise.
      EXPECT_TRUE(received.bytes == sent) << received.bytes.size() << " of " << sent.size();
      // Bytes must be handed over as they come, not gathered until the end. A single piece may
      // arrive in one read, so it proves nothing here.
      if (end.pieces.size() > 1) {
        EXPECT_GT(received.reads_with_bytes, 1);
      }
      break;
    case Read::kNothing:
      EXPECT_EQ(received.bytes, "");
      break;
    case Read::kAPart:
      // What was kept must be the start of the stream, unbroken and within the limit, yet short of
      // everything sent.
      EXPECT_TRUE(sent.starts_with(received.bytes));
      EXPECT_LE(received.bytes.size(), StreamTap::kMaxUnreadBytes);
      EXPECT_LT(received.bytes.size(), sent.size());
      break;
  }
  EXPECT_EQ(received.last.at("bytes"), "");
  // Read after the end, the end is told again.
  EXPECT_EQ(read(tap), received.last);
}

// The first row sends 70,000 + 3 + 200,000 = 270,003 bytes in three pieces. The Shoutcast row has
// "ICY" where the HTTP version belongs. The page row expects "Text/HTML; charset=utf-8" to be
// reported in lower case without its parameter. The last row sends 500,000 bytes more than the
// unread limit, so it overflows whatever that limit is.
INSTANTIATE_TEST_SUITE_P(
    Ends, StreamTapEndTest,
    testing::Values(
        EndCase{.name = "ServerEndsTheAnswer",
                .path = "/live",
                .pieces = {noise(70'000, 1), noise(3, 2), noise(200'000, 3)}},
        EndCase{.name = "AfterARedirect", .path = "/moved", .pieces = {noise(5'000, 4)}},
        EndCase{.name = "FromAShoutcastServer",
                .path = "/live",
                .pieces = {noise(5'000, 6)},
                .head = "ICY 200 OK\r\nicy-name: Velmirana\r\nContent-Type: audio/mpeg\r\n\r\n"},
        EndCase{.name = "NotFound",
                .path = "/live",
                .pieces = {"no such mount"},
                .head = stream_head("404 Not Found", "Content-Type: text/plain\r\n"),
                .error = "HTTP 404 Not Found",
                .read = Read::kNothing},
        EndCase{.name = "APageInsteadOfAudio",
                .path = "/live",
                .pieces = {"<!doctype html>"},
                .head = stream_head("200 OK", "Content-Type: Text/HTML; charset=utf-8\r\n"),
                .error = "not audio: text/html",
                .read = Read::kNothing},
        EndCase{.name = "PageStoppedReading",
                .path = "/live",
                .pieces = {noise(StreamTap::kMaxUnreadBytes + 500'000, 5)},
                .error = "the page stopped reading",
                .read = Read::kAPart,
                .read_once_hung_up = true}),
    CaseName());

TEST_F(StreamTapTest, HandsOverBytesAsBase64ThenCloseEndsTheConnectionPromptly) {
  // Written on the server's connection thread and read here only after wait_answered, whose lock
  // orders the two. Declared before the server, it outlives the threads that the server's
  // destructor joins.
  std::optional<Clock::time_point> client_closed_at;
  StreamTestServer server([&](StreamConnection& connection) {
    if (!connection.send(kAudioHead + "ID3")) return;
    // A stream that goes quiet: nothing but close wakes the transfer.
    if (connection.closed_by_client(10s)) client_closed_at = Clock::now();
  });
  name_hosts({server.url("")});
  const auto opened_at = Clock::now();
  const std::string tap = open(server.url("/live"));
  json answer = json::object();
  // A read may answer empty before the bytes arrive, so up to five are tried.
  for (int i = 0; i < 5 && answer.value("bytes", "").empty(); ++i) answer = read(tap);
  // "ID3" is the bytes 49 44 33 in hex, which base64 turns into "SUQz".
  EXPECT_EQ(answer, json({{"bytes", "SUQz"}, {"ended", false}, {"contentType", "audio/mpeg"}}));
  // The bytes' arrival answers a waiting read, not its time limit.
  EXPECT_LT(Clock::now() - opened_at, 900ms);

  const auto closed_at = Clock::now();
  EXPECT_EQ(call("stream_tap_close", {{"tap", tap}}).payload, "null");
  ASSERT_TRUE(server.wait_answered(1, 5s));
  ASSERT_TRUE(client_closed_at.has_value());
  EXPECT_LT(*client_closed_at - closed_at, 1800ms);

  // Closing a tap that is already closed succeeds quietly, while reading it fails.
  EXPECT_EQ(call("stream_tap_close", {{"tap", tap}}).payload, "null");
  const platform::CommandResult later = call("stream_tap_read", {{"tap", tap}});
  EXPECT_FALSE(later.ok);
  EXPECT_EQ(later.payload, "no such stream tap");
}

TEST_F(StreamTapTest, AReadWaitsASecondAtMostAndAloneAndFourTapsAtMost) {
  StreamTestServer server([](StreamConnection& connection) {
    // After the head the server stays silent, so a read has nothing to answer with but its time
    // limit. The script holds on for up to 10 seconds, and the server's destructor waits for it
    // unless the tap is closed.
    if (connection.send(kAudioHead)) connection.closed_by_client(10s);
  });
  name_hosts({server.url("")});
  std::vector<std::string> taps;
  for (int i = 0; i < 4; ++i) taps.push_back(open(server.url("/live")));
  const platform::CommandResult fifth = call("stream_tap_open", {{"url", server.url("/live")}});
  EXPECT_FALSE(fifth.ok);
  EXPECT_EQ(fifth.payload, "at most 4 stream taps per window");

  const auto started = Clock::now();
  std::optional<platform::CommandResult> first;
  // Dispatched without waiting, so this read is still pending when the second one arrives; call
  // would return only with its answer.
  app_.dispatch(platform::Invocation{
      "stream_tap_read", {{"tap", taps[0]}}, nullptr, [&](const platform::CommandResult& result) {
        first = result;
      }});
  const platform::CommandResult second = call("stream_tap_read", {{"tap", taps[0]}});
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.payload, "a read of this stream tap is already waiting");
  // The answer comes through the event loop, so the loop is run here, for 5 seconds at most.
  while (!first && Clock::now() - started < 5s) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  }
  ASSERT_TRUE(first.has_value()) << "the first read was never answered";
  const auto waited = Clock::now() - started;
  // The limits leave slack around one second for timers and a busy machine.
  EXPECT_GE(waited, 900ms);
  EXPECT_LT(waited, 1800ms);
  EXPECT_EQ(json::parse(first->payload),
            json({{"bytes", ""}, {"ended", false}, {"contentType", "audio/mpeg"}}));

  // Closing one of the four frees its place, so another open succeeds.
  EXPECT_EQ(call("stream_tap_close", {{"tap", taps[3]}}).payload, "null");
  taps[3] = open(server.url("/live"));
  // Before the server waits for its connections to end.
  for (const std::string& tap : taps) call("stream_tap_close", {{"tap", tap}});
}

// Runs without a server. "12345" is a number no tap has and "one" is no number, yet both get the
// same answer.
TEST_F(StreamTapTest, RefusesWhatIsNotAStreamTapOrAnHttpAddress) {
  const std::pair<std::pair<std::string, json>, std::string> refusals[] = {
      {{"stream_tap_read", {{"tap", "12345"}}}, "no such stream tap"},
      {{"stream_tap_read", {{"tap", "one"}}}, "no such stream tap"},
      {{"stream_tap_open", {{"url", "ftp://127.0.0.1/live"}}},
       "builder error for url (ftp://127.0.0.1/live): Unsupported URL scheme"},
      {{"stream_tap_open", {{"url", "file:///etc/passwd"}}},
       "builder error for url (file:///etc/passwd): Unsupported URL scheme"},
  };
  for (const auto& [call_made, failure] : refusals) {
    const platform::CommandResult result = call(call_made.first, call_made.second);
    EXPECT_FALSE(result.ok) << call_made.second;
    EXPECT_EQ(result.payload, failure);
  }
}

TEST_F(StreamTapTest, DecodesACompressedStreamAndNamesTheProduct) {
  // Noise hardly shrinks and a run of one letter shrinks to almost nothing, so the 100,000 decoded
  // bytes are far more than those sent.
  const std::string audio = noise(50'000, 7) + std::string(50'000, 'A');
  std::string head;
  StreamTestServer server([&](StreamConnection& connection) {
    head = connection.head();
    connection.send(
        stream_head("200 OK", "Content-Type: audio/mpeg\r\nContent-Encoding: gzip\r\n") +
        gzip(audio));
  });
  name_hosts({server.url("")});

  const Received received = read_to_the_end(open(server.url("/live")));

  EXPECT_EQ(received.last.at("error"), nullptr);
  EXPECT_TRUE(received.bytes == audio) << received.bytes.size() << " of " << audio.size();
  // `head` is filled on the connection's thread; this wait makes sure that thread is done with it
  // before the checks below.
  ASSERT_TRUE(server.wait_answered(1, 5s));
  EXPECT_THAT(head, HasSubstr("\r\nAccept-Encoding: "));
  EXPECT_THAT(head, HasSubstr("gzip"));
  EXPECT_THAT(head, HasSubstr("\r\nUser-Agent: " + host_user_agent() + "\r\n"));
  EXPECT_THAT(host_user_agent(), StartsWith(std::string(station::kPackageName) + "/"));
}

// Neither the first address nor a redirect's reaches a port or a host of this computer the
// profile does not name.
TEST_F(StreamTapTest, NeverConnectsWhereTheAddressRuleRefuses) {
  // A real listening port that the profile does not name; a connection that got through would be
  // waiting here at the end.
  const LoopbackListener listener = listen_on_loopback();
  const std::string elsewhere = "http://127.0.0.1:" + std::to_string(listener.port) + "/";
  StreamTestServer server([&](StreamConnection& connection) {
    connection.send(stream_head("302 Found", "Location: " + elsewhere + "\r\n"));
  });
  name_hosts({server.url("")});

  // The first address is allowed because its origin is named. The redirect goes to the same host
  // on another port, so the port counts too.
  const Received received = read_to_the_end(open(server.url("/moved")));
  EXPECT_EQ(received.last.at("error"), "error following redirect for url (" + server.url("/moved") +
                                           "): address refused: a loopback address");

  // A first address is refused by the open itself, so there is no tap to read.
  for (const std::string& url : {elsewhere, std::string("http://127.0.0.1:6000/")}) {
    const platform::CommandResult opened = call("stream_tap_open", {{"url", url}});
    EXPECT_FALSE(opened.ok) << url;
    EXPECT_THAT(opened.payload, StartsWith("builder error for url (" + url + "): address refused"));
  }
  EXPECT_EQ(take_waiting_connections(listener), 0);
  close(listener.socket);
}

}  // namespace
