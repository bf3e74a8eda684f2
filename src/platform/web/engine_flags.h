// Switches the web engine always runs with, merged into any given in QTWEBENGINE_CHROMIUM_FLAGS.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// `given` with the program's switches merged in: a switch the user gave with a list value
// (--disable-features, --js-flags) keeps the user's items and gains ours, since the engine reads
// only one of two such switches; any other switch given is left as given.
std::string merge_engine_flags(std::string_view given);

// Call before the QApplication is made: the engine reads its switches when it starts.
void add_engine_flags();

// Adds the switch that makes the engine build the pages' accessibility tree from the start. The
// engine is meant to build it once Qt's accessibility turns active, but its pages stay empty to
// a screen reader that was running before the program started (Qt 6.4). Call after the
// QApplication is made and before the first page: the engine starts with the first page.
void add_accessibility_engine_flag();

}  // namespace platform
