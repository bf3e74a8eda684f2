// One connection to a live stream, held open by the host on a thread of its own: the bytes it
// receives wait in a bounded buffer until the page takes them.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

class AddressRule;

struct StreamTapTake {
  std::string bytes;                        // everything received since the last take
  bool ended = false;                       // only once every byte has been taken
  std::optional<std::string> error;         // when ended: why, or nothing for a clean end
  std::optional<std::string> content_type;  // once the answer's headers have come
};

class StreamTap {
 public:
  // A page that stops reading must not grow the host's memory: beyond this much unread, the tap
  // ends.
  static constexpr std::size_t kMaxUnreadBytes = std::size_t{2} * 1024 * 1024;

  // Starts the GET of an http or https address that `addresses` allows, as its redirects must
  // be, or answers why it cannot. `on_news` is called on the transfer's thread when bytes arrive
  // with none waiting and when the transfer ends, never after close().
  static std::variant<std::unique_ptr<StreamTap>, std::string> open(const std::string& url,
                                                                    const AddressRule& addresses,
                                                                    std::function<void()> on_news);

  // Ends the transfer and waits for its thread.
  ~StreamTap();
  StreamTap(const StreamTap&) = delete;
  StreamTap& operator=(const StreamTap&) = delete;

  // True when a take would give bytes or tell the end.
  bool has_news() const;
  StreamTapTake take();

  // Ends the transfer within a second, without waiting for it.
  void close();
  // The transfer's thread has nothing left to do: destroying the tap will not wait.
  bool finished() const { return finished_; }

 private:
  StreamTap(std::string url, const AddressRule& addresses, std::function<void()> on_news);
  void transfer();

  friend class StreamTapReceiver;

  const std::string url_;
  const AddressRule& addresses_;
  mutable std::mutex lock_;
  std::function<void()> on_news_;  // emptied by close(); called under the lock
  std::string unread_;
  std::optional<std::string> content_type_;
  bool ended_ = false;
  std::optional<std::string> error_;
  std::atomic<bool> cancel_ = false;
  std::atomic<bool> finished_ = false;
  std::thread thread_;  // last: started once everything it uses is there
};
