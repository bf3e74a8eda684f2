// The stream taps of every window, by id, for the page's stream_tap_* commands: the page owns
// each tap's life and reconnects; the host only keeps the pipe bounded.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "net/stream_tap.h"
#include "platform/framework/command_result.h"

namespace platform {
class WebWindow;
}

class StreamTaps {
 public:
  using Settle = std::function<void(const platform::CommandResult&)>;

  static constexpr std::size_t kMaxTapsPerWindow = 4;

  // Every tap, and every redirect of one, goes only where `addresses` allows.
  explicit StreamTaps(const AddressRule& addresses) : addresses_(addresses) {}
  // Ends every transfer; at quit they have been cut already, so this does not wait.
  ~StreamTaps();
  StreamTaps(const StreamTaps&) = delete;
  StreamTaps& operator=(const StreamTaps&) = delete;

  // {"tap": id}. The taps of `window` (null: no window) end when its page loads again or it goes.
  platform::CommandResult open(platform::WebWindow* window, const std::string& url);
  // Answers once bytes wait or the tap has ended, or after a second with no bytes.
  void read(const std::string& tap, Settle settle);
  // Null, for a tap that is gone too.
  platform::CommandResult close(const std::string& tap);

 private:
  struct Entry {
    std::unique_ptr<StreamTap> tap;
    const QObject* window;
    Settle waiting_read;
    std::uint64_t reads = 0;  // tells a read's time limit from a later read's
  };

  void watch(platform::WebWindow& window);
  void close_window(const QObject* window);
  void forget(std::map<std::int64_t, Entry>::iterator found);
  void release_finished();
  // Answers the tap's waiting read, if any, when it has news or `even_empty`.
  void answer_read(std::int64_t id, bool even_empty);

  QObject receiver_;  // first: queued news for it is dropped once it goes, after every tap
  const AddressRule& addresses_;
  std::map<std::int64_t, Entry> taps_;
  std::int64_t next_id_ = 1;
  std::set<const QObject*> watched_windows_;
  // Closed taps whose thread has not ended yet: released once it has, never waited for.
  std::vector<std::unique_ptr<StreamTap>> closing_;
};
