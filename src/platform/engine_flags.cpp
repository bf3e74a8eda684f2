#include "platform/engine_flags.h"

#include <QByteArray>
#include <array>
#include <utility>

namespace platform {

namespace {

// {switch name, switch with its value}; a switch already given is left as given.
constexpr std::array<std::pair<const char*, const char*>, 5> kEngineFlags{{
    // Local storage is otherwise written seconds after a change and then at most once a minute,
    // so a session that ends abruptly would lose the latest settings; this keeps it to a second.
    {"--enable-aggressive-domstorage-flushing", "--enable-aggressive-domstorage-flushing"},
    // The pages' scripts keep small heaps; left to itself the script engine grows each page's
    // young generation to many MiB that stay reserved for as long as the page lives. With so
    // small a script heap the engine seldom collects in full, and the document's own objects
    // that died meanwhile pile up by many MiB an hour while a window draws every frame; `gc`
    // lets the page ask for a full collection now and then (see collect-garbage.ts).
    {"--js-flags", "--js-flags=\"--max-semi-space-size=1 --expose-gc\""},
    // Windows of one origin share one page process, so a second window costs no process of its own.
    {"--process-per-site", "--process-per-site"},
    // The station's pages in our frames get page processes of their own (one per site, as
    // above), so a page that keeps its process busy cannot stall our windows' documents.
    {"--site-per-process", "--site-per-process"},
    // A page hidden for minutes and silent (the main window in the tray after the stream
    // dropped) would otherwise get its timers only once a minute, and reconnecting with them.
    {"--disable-features", "--disable-features=IntensiveWakeUpThrottling"},
}};

}  // namespace

void add_engine_flags() {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  for (const auto& [name, flag] : kEngineFlags) {
    if (!flags.contains(name)) flags.append(' ').append(flag);
  }
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

}  // namespace platform
