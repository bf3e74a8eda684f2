// How often a page may hand an address to the system's opener.
#pragma once

#include <chrono>

namespace platform {

// Lets one opening through per interval; the ones in between are refused, not queued, so that a
// burst of requests cannot launch a burst of browsers.
class PopupGate {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PopupGate(Clock::duration interval) : interval_(interval) {}

  bool allow(Clock::time_point now) {
    if (opened_ && now - last_ < interval_) return false;
    opened_ = true;
    last_ = now;
    return true;
  }

 private:
  Clock::duration interval_;
  Clock::time_point last_{};
  bool opened_ = false;
};

}  // namespace platform
