/*
 * Keeps the open stream taps by id and brings together the page's commands, the transfer threads
 * and the Qt signals that end a window's taps. The threads touch nothing here themselves: they
 * queue their news to receiver_, and since no lock guards the map, the commands must run on that
 * object's thread too. A waiting read is settled by news, by its time limit or by the closing of
 * its tap, whichever comes first.
 */
#include "net/stream_taps.h"

#include <QByteArray>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/text/whole_number.h"
#include "platform/windowing/web_window.h"

using platform::CommandResult;

namespace {

// The page gives a read a second at most before it hears back, even with nothing to hand over.
constexpr int kReadLimitMs = 1000;

CommandResult no_such_tap() { return CommandResult::failure("no such stream tap"); }

nlohmann::json text_or_null(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

CommandResult read_answer(const StreamTapTake& taken) {
  // fromRawData does not copy, so `taken` must outlive `bytes`. Base64 is needed because a JSON
  // string cannot hold arbitrary bytes.
  const QByteArray bytes =
      QByteArray::fromRawData(taken.bytes.data(), static_cast<qsizetype>(taken.bytes.size()));
  nlohmann::json answer = {{"bytes", bytes.toBase64().toStdString()},
                           {"ended", taken.ended},
                           {"contentType", text_or_null(taken.content_type)}};
  if (taken.ended) answer["error"] = text_or_null(taken.error);
  return CommandResult::value(answer);
}

// A change of the fragment alone keeps the document, and the taps it opened.
bool is_same_document(const QUrl& from, const QUrl& to) {
  // Equal addresses mean a reload, which brings a new document, so they give false; "/a#x" to
  // "/a#y" gives true.
  return from != to && from.adjusted(QUrl::RemoveFragment) == to.adjusted(QUrl::RemoveFragment);
}

}  // namespace

StreamTaps::~StreamTaps() {
  // All cut at once, then waited for one by one as the entries go.
  for (auto& [id, entry] : taps_) entry.tap->close();
}

CommandResult StreamTaps::open(platform::WebWindow* window, const std::string& url) {
  // Closed taps are released only when a later open or close comes by here.
  release_finished();
  const QObject* owner = window;
  const auto owned = std::count_if(taps_.begin(), taps_.end(),
                                   [owner](const auto& tap) { return tap.second.window == owner; });
  if (static_cast<std::size_t>(owned) >= kMaxTapsPerWindow) {
    return CommandResult::failure("at most " + std::to_string(kMaxTapsPerWindow) +
                                  " stream taps per window");
  }
  // The callback needs the id before the tap exists; next_id_ moves on only after success, so a
  // refused address uses up no id.
  const std::int64_t id = next_id_;
  // Called on the transfer's thread; the answer is made on this one.
  auto opened = StreamTap::open(url, addresses_, [this, id] {
    // News may come before the entry is in the map; being queued, it runs only after this function
    // has returned.
    QMetaObject::invokeMethod(
        &receiver_, [this, id] { answer_read(id, false); }, Qt::QueuedConnection);
  });
  if (auto* failure = std::get_if<std::string>(&opened)) return CommandResult::failure(*failure);
  ++next_id_;
  taps_.emplace(id, Entry{std::move(std::get<std::unique_ptr<StreamTap>>(opened)), owner, {}, 0});
  if (window != nullptr) watch(*window);
  return CommandResult::value({{"tap", id}});
}

void StreamTaps::read(const std::string& tap, Settle settle) {
  const std::optional<std::int64_t> id = parse_whole_number(tap);
  const auto found = id ? taps_.find(*id) : taps_.end();
  if (found == taps_.end()) {
    settle(no_such_tap());
    return;
  }
  Entry& entry = found->second;
  if (entry.waiting_read) {
    settle(CommandResult::failure("a read of this stream tap is already waiting"));
    return;
  }
  entry.waiting_read = std::move(settle);
  const std::uint64_t read = ++entry.reads;
  // A tap tells only of the first bytes after a take, so bytes already waiting would bring no
  // further call, and the read must be answered here.
  if (entry.tap->has_news()) {
    answer_read(*id, false);
    return;
  }
  // The count keeps an old time limit off a later read: if read 1 is answered after 200 ms and
  // read 2 starts at 300 ms, the timer of read 1 fires at 1000 ms, finds reads at 2 and leaves it
  // waiting.
  QTimer::singleShot(kReadLimitMs, &receiver_, [this, id = *id, read] {
    const auto still = taps_.find(id);
    if (still != taps_.end() && still->second.reads == read) answer_read(id, true);
  });
}

CommandResult StreamTaps::close(const std::string& tap) {
  release_finished();
  const std::optional<std::int64_t> id = parse_whole_number(tap);
  const auto found = id ? taps_.find(*id) : taps_.end();
  if (found != taps_.end()) forget(found);
  return CommandResult::value(nullptr);
}

void StreamTaps::answer_read(std::int64_t id, bool even_empty) {
  const auto found = taps_.find(id);
  if (found == taps_.end() || !found->second.waiting_read) return;
  Entry& entry = found->second;
  // Queued news can be stale, its bytes already handed over by an earlier read; the present read
  // then goes on waiting.
  if (!even_empty && !entry.tap->has_news()) return;
  // The slot is emptied before the call, so that the callback may start the next read at once.
  Settle settle = std::move(entry.waiting_read);
  entry.waiting_read = nullptr;
  settle(read_answer(entry.tap->take()));
}

void StreamTaps::watch(platform::WebWindow& window) {
  const QObject* key = &window;
  // One set of connections per window, however many taps it opens.
  if (!watched_windows_.insert(key).second) return;
  // The window is being destroyed by then, so its pointer serves only as a key. Erasing it lets a
  // later window at the same address be watched afresh.
  QObject::connect(&window, &QObject::destroyed, &receiver_, [this, key] {
    watched_windows_.erase(key);
    close_window(key);
  });
  // A new document (a reload, a revived page) knows nothing of the taps the old one opened.
  QWebEnginePage* page = &window.page();
  QObject::connect(page, &QWebEnginePage::loadingChanged, &receiver_,
                   [this, key, page](const QWebEngineLoadingInfo& loading) {
                     if (loading.status() == QWebEngineLoadingInfo::LoadStartedStatus &&
                         !is_same_document(page->url(), loading.url())) {
                       close_window(key);
                     }
                   });
}

void StreamTaps::close_window(const QObject* window) {
  for (auto entry = taps_.begin(); entry != taps_.end();) {
    // forget() erases the entry, so the next position is taken beforehand.
    const auto next = std::next(entry);
    if (entry->second.window == window) forget(entry);
    entry = next;
  }
}

// Destroying a tap joins its thread, so one still running is parked in closing_ instead of
// blocking here. The waiting read is moved out first and settled last, when the entry is gone and
// the callback can no longer find it.
void StreamTaps::forget(std::map<std::int64_t, Entry>::iterator found) {
  Settle waiting = std::move(found->second.waiting_read);
  found->second.tap->close();
  if (!found->second.tap->finished()) closing_.push_back(std::move(found->second.tap));
  taps_.erase(found);
  if (waiting) waiting(CommandResult::failure("the stream tap was closed"));
}

void StreamTaps::release_finished() {
  std::erase_if(closing_, [](const std::unique_ptr<StreamTap>& tap) { return tap->finished(); });
}
