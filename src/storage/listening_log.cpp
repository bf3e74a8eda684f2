#include "storage/listening_log.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "bridge_protocol.h"
#include "platform/text/limited_json.h"
#include "storage/kept_file.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::string_view kFileName = "velmirana-listening-log.json";
constexpr std::string_view kJournalExtension = ".journal";
constexpr std::string_view kWriteFailed = "listening log write failed: ";
constexpr const char* kEntries = "entries";
constexpr const char* kHeardAt = "heardAt";

// The page counts a text's length in UTF-16 code units; one unit takes at most three bytes of
// UTF-8 (a pair of them four), so no text the page lets through is longer than this.
constexpr std::size_t kMaxTextBytes = 3 * bridge::limit::kTextLength;

bool is_entry(const json& entry) {
  return entry.is_object() && entry.contains("title") && entry["title"].is_string() &&
         entry.contains("artist") && entry["artist"].is_string() && entry.contains("artUrl") &&
         entry["artUrl"].is_string() && entry.contains(kHeardAt) &&
         entry[kHeardAt].is_number_integer();
}

std::int64_t heard_at(const json& entry) { return entry[kHeardAt].get<std::int64_t>(); }

bool heard_earlier(const json& a, const json& b) { return heard_at(a) < heard_at(b); }

// An object with an array of entries; anything else, one nested too deep included, is a damaged
// file.
std::optional<json> parse_log_text(std::string_view text) {
  auto parsed = parse_limited_json(text);
  json* document = std::get_if<json>(&parsed);
  if (document == nullptr || !document->is_object() || !document->contains(kEntries)) {
    return std::nullopt;
  }
  const json& entries = (*document)[kEntries];
  if (!entries.is_array() || !std::all_of(entries.begin(), entries.end(), is_entry)) {
    return std::nullopt;
  }
  return std::move(*document);
}

// Adds the journal's entries to `entries`, whose first `folded` are sorted: those are what the
// whole file held, and a journal line found among them was folded in already by a save that
// stopped before it could remove the journal. A line cut short by a crash during its append (the
// last, without its line break) is left out quietly; any other line that is no entry makes the
// journal damaged, to be kept aside once its good lines are taken.
bool take_journal(std::string_view text, json::array_t& entries) {
  const std::size_t folded = entries.size();
  bool whole = true;
  for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    auto parsed = parse_limited_json(line);
    json* entry = std::get_if<json>(&parsed);
    if (entry == nullptr || !is_entry(*entry)) {
      whole = false;
      continue;
    }
    const auto [first, last] =
        std::equal_range(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(folded),
                         *entry, heard_earlier);
    if (std::find(first, last, *entry) == last) entries.push_back(std::move(*entry));
  }
  return whole;
}

std::int64_t milliseconds_since_epoch(std::chrono::system_clock::time_point moment) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
}

constexpr std::int64_t kMaxAgeMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(ListeningLog::kMaxAge).count();
constexpr std::int64_t kFutureMarginMs =
    std::chrono::duration_cast<std::chrono::milliseconds>(ListeningLog::kFutureMargin).count();

std::int64_t not_in_future(std::int64_t heard_at_ms, std::int64_t now) {
  return heard_at_ms > now + kFutureMarginMs ? now : heard_at_ms;
}

json::array_t& entries_of(json& document) { return document[kEntries].get_ref<json::array_t&>(); }

const json::array_t& entries_of(const json& document) {
  return document[kEntries].get_ref<const json::array_t&>();
}

// Writes the value's JSON text into `text`; a text that is not UTF-8 cannot be written.
std::optional<std::string> dump_into(std::string& text, const json& value, int indent) {
  try {
    text = value.dump(indent);
    return std::nullopt;
  } catch (const json::type_error& error) {
    return std::string(kWriteFailed) + error.what();
  }
}

// Dates the entries from `first` on that are dated ahead of the host's clock now; whether any was.
bool date_future_entries_now(json::array_t::iterator first, json::array_t::iterator last,
                             std::int64_t now) {
  bool any = false;
  for (; first != last; ++first) {
    const std::int64_t dated = heard_at(*first);
    const std::int64_t kept = not_in_future(dated, now);
    any = any || kept != dated;
    (*first)[kHeardAt] = kept;
  }
  return any;
}

}  // namespace

fs::path ListeningLog::path_in(const fs::path& data_dir) {
  return kept_file_path(data_dir, kFileName);
}

ListeningLog::ListeningLog(fs::path file, Clock clock)
    : file_(std::move(file)),
      journal_(fs::path(file_).replace_extension(kJournalExtension)),
      clock_(std::move(clock)),
      document_(json::object({{kEntries, json::array()}})) {}

std::int64_t ListeningLog::now_ms() const { return milliseconds_since_epoch(clock_()); }

void ListeningLog::load() {
  const std::lock_guard guard(lock_);
  load_kept_file(file_, [this](std::string_view text) {
    std::optional<json> parsed = parse_log_text(text);
    if (parsed) document_ = std::move(*parsed);
    return parsed.has_value();
  });
  const std::int64_t now = now_ms();
  json::array_t& entries = entries_of(document_);
  bool redated = date_future_entries_now(entries.begin(), entries.end(), now);
  // A file written by hand or by another build may hold its entries in any order.
  std::stable_sort(entries.begin(), entries.end(), heard_earlier);
  const auto folded = static_cast<std::ptrdiff_t>(entries.size());
  bool journal_found = false;
  load_kept_file(journal_, [&](std::string_view text) {
    journal_found = true;
    return take_journal(text, entries);
  });
  redated = date_future_entries_now(entries.begin() + folded, entries.end(), now) || redated;
  std::stable_sort(entries.begin(), entries.end(), heard_earlier);
  keep_within_limits(now);
  // The new dates are written at once, or every start would date those entries again.
  if (redated || journal_found) compact();
}

void ListeningLog::keep_within_limits(std::int64_t now) {
  json::array_t& entries = entries_of(document_);
  const auto first_kept = std::find_if(entries.begin(), entries.end(), [&](const json& entry) {
    return heard_at(entry) >= now - kMaxAgeMs;
  });
  entries.erase(entries.begin(), first_kept);
  if (entries.size() > kMaxEntries) {
    entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
  }
}

HeardAdded ListeningLog::add(const HeardItem& item) {
  if (item.title.size() > kMaxTextBytes || item.artist.size() > kMaxTextBytes) {
    return {.entry = nullptr,
            .failure = "title and artist: longer than " +
                       std::to_string(bridge::limit::kTextLength) + " characters"};
  }
  const bool picture_fits = item.art_url.size() <= bridge::limit::kWebAddressLength;
  const std::lock_guard guard(lock_);
  const std::int64_t now = now_ms();
  json entry{{"title", item.title},
             {"artist", item.artist},
             {kHeardAt, not_in_future(item.heard_at_ms, now)},
             {"artUrl", picture_fits ? item.art_url : std::string()}};
  json::array_t& entries = entries_of(document_);
  entries.insert(std::upper_bound(entries.begin(), entries.end(), entry, heard_earlier), entry);
  keep_within_limits(now);
  // An item already too old to keep is not written at all.
  if (heard_at(entry) < now - kMaxAgeMs) return {.entry = nullptr, .failure = std::nullopt};
  std::optional<std::string> failure = append_to_journal(entry);
  if (!failure && journal_lines_ >= kCompactAfter) failure = compact();
  return {.entry = std::move(entry), .failure = std::move(failure)};
}

std::optional<std::string> ListeningLog::clear() {
  const std::lock_guard guard(lock_);
  entries_of(document_).clear();
  // The journal goes first: should the save then fail, what it held is gone as asked, and the
  // whole file still holds what it held.
  std::error_code error;
  fs::remove(journal_, error);
  if (error) return std::string(kWriteFailed) + error.message();
  journal_lines_ = 0;
  return compact();
}

HeardPage ListeningLog::page(std::optional<std::int64_t> before, std::size_t limit) const {
  const std::lock_guard guard(lock_);
  const json::array_t& entries = entries_of(document_);
  const auto end = before ? std::lower_bound(entries.begin(), entries.end(), *before,
                                             [](const json& entry, std::int64_t moment) {
                                               return heard_at(entry) < moment;
                                             })
                          : entries.end();
  auto start =
      end - std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(limit), end - entries.begin());
  while (start != entries.begin() && start != end && heard_at(*(start - 1)) == heard_at(*start)) {
    --start;
  }
  HeardPage page{.entries = json::array(), .more = start != entries.begin()};
  for (auto entry = end; entry != start;) page.entries.push_back(*--entry);
  return page;
}

json ListeningLog::newest_first() const { return page(std::nullopt, kMaxEntries).entries; }

std::optional<std::string> ListeningLog::append_to_journal(const json& entry) {
  std::string line;
  if (auto failure = dump_into(line, entry, -1)) return failure;
  line += '\n';
  std::ofstream out(journal_, std::ios::binary | std::ios::app);
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.flush();
  if (!out) return std::string(kWriteFailed) + "cannot append to " + journal_.string();
  ++journal_lines_;
  return std::nullopt;
}

// The whole file is replaced before the journal goes: a crash between the two leaves lines that
// the next load finds folded in already.
std::optional<std::string> ListeningLog::compact() {
  std::string text;
  if (auto failure = dump_into(text, document_, 2)) return failure;
  if (auto failure = save_kept_file(file_, text)) {
    return std::string(kWriteFailed) + *failure;
  }
  std::error_code error;
  fs::remove(journal_, error);
  if (error) return std::string(kWriteFailed) + error.message();
  journal_lines_ = 0;
  return std::nullopt;
}
