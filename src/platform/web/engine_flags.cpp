#include "platform/web/engine_flags.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace platform {

namespace {

// How a switch's value joins the user's value of the same switch.
enum class Join {
  None,    // a plain switch: given or not
  Comma,   // a list of names: "A,B"
  Spaces,  // a list of switches for the script engine, quoted: "--a --b"
};

struct EngineFlag {
  std::string_view name;
  std::string_view value;  // empty for a plain switch
  Join join;
};

constexpr std::array<EngineFlag, 5> kEngineFlags{{
    // Local storage is otherwise written seconds after a change and then at most once a minute,
    // so a session that ends abruptly would lose the latest settings; this keeps it to a second.
    {"--enable-aggressive-domstorage-flushing", "", Join::None},
    // The pages' scripts keep small heaps; left to itself the script engine grows each page's
    // young generation to many MiB that stay reserved for as long as the page lives. With so
    // small a script heap the engine seldom collects in full, and the document's own objects
    // that died meanwhile pile up by many MiB an hour while a window draws every frame; `gc`
    // lets the page ask for a full collection now and then (see collect-garbage.ts).
    {"--js-flags", "--max-semi-space-size=1 --expose-gc", Join::Spaces},
    // Windows of one origin share one page process, so a second window costs no process of its own.
    {"--process-per-site", "", Join::None},
    // The station's pages in our frames get page processes of their own (one per site, as
    // above), so a page that keeps its process busy cannot stall our windows' documents.
    {"--site-per-process", "", Join::None},
    // IntensiveWakeUpThrottling: a page hidden for minutes and silent (the main window in the tray
    // after the stream dropped) would otherwise get its timers only once a minute, and
    // reconnecting with them.
    // HardwareMediaKeyHandling: the engine's own media session would be a second player in the
    // sound menu, fed with the station's titles unchecked; its D-Bus writer aborts the program
    // on text it refuses. The host's own media controls are the player's only ones.
    {"--disable-features", "IntensiveWakeUpThrottling,HardwareMediaKeyHandling", Join::Comma},
}};

constexpr std::array<EngineFlag, 1> kAccessibilityFlags{{
    {"--force-renderer-accessibility", "", Join::None},
}};

// The command line's words; a double-quoted part belongs to its word, as the engine reads it.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool in_word = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
      word += c;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::string unquoted(std::string_view value) {
  std::string text(value);
  std::erase(text, '"');
  return text;
}

std::vector<std::string> items_of(std::string_view value, char separator) {
  std::vector<std::string> items;
  std::size_t start = 0;
  const std::string text = unquoted(value);
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

std::string joined(std::string_view given_value, const EngineFlag& flag) {
  const char separator = flag.join == Join::Comma ? ',' : ' ';
  std::vector<std::string> items = items_of(given_value, separator);
  for (std::string& ours : items_of(flag.value, separator)) {
    if (std::ranges::find(items, ours) == items.end()) items.push_back(std::move(ours));
  }
  std::string value;
  for (const std::string& item : items) {
    if (!value.empty()) value += separator;
    value += item;
  }
  return flag.join == Join::Spaces ? '"' + value + '"' : value;
}

std::string written(const EngineFlag& flag) {
  if (flag.join == Join::None) return std::string(flag.name);
  return std::string(flag.name) + '=' + joined("", flag);
}

std::string merged(std::string_view given, std::span<const EngineFlag> flags) {
  std::vector<std::string> words = split_words(given);
  for (const EngineFlag& flag : flags) {
    const std::string prefix = std::string(flag.name) + '=';
    const auto same = std::ranges::find_if(words, [&](const std::string& word) {
      return word == flag.name || word.starts_with(prefix);
    });
    if (same == words.end()) {
      words.push_back(written(flag));
    } else if (flag.join != Join::None) {
      const std::string_view value = same->size() > prefix.size()
                                         ? std::string_view(*same).substr(prefix.size())
                                         : std::string_view();
      *same = prefix + joined(value, flag);
    }
  }
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  return line;
}

void merge_into_environment(std::span<const EngineFlag> flags) {
  const QByteArray given = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
          QByteArray::fromStdString(merged(given.toStdString(), flags)));
}

}  // namespace

std::string merge_engine_flags(std::string_view given) { return merged(given, kEngineFlags); }

void add_engine_flags() { merge_into_environment(kEngineFlags); }

void add_accessibility_engine_flag() { merge_into_environment(kAccessibilityFlags); }

}  // namespace platform
