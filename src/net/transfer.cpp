/*
 * Drives each libcurl transfer on a multi handle of its own, whose wait another thread can wake.
 * Running handles stand in one registry shared by the whole process; cancel_all_transfers sets its
 * flag and wakes them, and each loop then sees the flag and leaves. The flag is never reset, so
 * later transfers are refused.
 */
#include "net/transfer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace {

// Longest sleep between checks of a transfer; a cancel wakes the wait at once.
constexpr int kPollTimeoutMs = 1000;

using Multi = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;

struct Registry {
  std::mutex lock;
  std::set<CURLM*> running;
  bool cancelled = false;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// Keeps a transfer's multi handle known to cancel_all_transfers() while it runs.
class Registration {
 public:
  explicit Registration(CURLM* multi) : multi_(multi) {
    // Flag and set are handled under one lock: a transfer is either refused or already in the set
    // when the cancel walks through it.
    const std::lock_guard guard(registry().lock);
    accepted_ = !registry().cancelled;
    if (accepted_) registry().running.insert(multi_);
  }
  ~Registration() {
    const std::lock_guard guard(registry().lock);
    registry().running.erase(multi_);
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;

  bool accepted() const { return accepted_; }

 private:
  CURLM* multi_;
  bool accepted_ = false;
};

bool cancelled() {
  const std::lock_guard guard(registry().lock);
  return registry().cancelled;
}

}  // namespace

void prepare_curl() {
  static std::once_flag ready;
  std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLcode run_transfer(CURL* client, const std::atomic<bool>* cancel) {
  const Multi multi(curl_multi_init(), curl_multi_cleanup);
  if (!multi) return CURLE_OUT_OF_MEMORY;
  // Declared after `multi` and so destroyed before it: the handle leaves the registry before it is
  // freed, and a cancel cannot wake a dead one.
  const Registration registration(multi.get());
  if (!registration.accepted()) return CURLE_ABORTED_BY_CALLBACK;
  if (curl_multi_add_handle(multi.get(), client) != CURLM_OK) return CURLE_FAILED_INIT;

  CURLcode result = CURLE_OK;
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    if (running == 0) {
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
      }
      break;
    }
    if (cancelled() || (cancel != nullptr && cancel->load())) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    // A wakeup sent between the check above and this call still counts, as libcurl keeps it for
    // the next poll. Setting `cancel` wakes nothing and is seen when the poll returns.
    curl_multi_poll(multi.get(), nullptr, 0, kPollTimeoutMs, nullptr);
  }
  curl_multi_remove_handle(multi.get(), client);
  return result;
}

void cancel_all_transfers() {
  const std::lock_guard guard(registry().lock);
  registry().cancelled = true;
  for (CURLM* multi : registry().running) curl_multi_wakeup(multi);
}
