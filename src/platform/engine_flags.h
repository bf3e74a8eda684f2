// Switches the web engine always runs with, added to any given in QTWEBENGINE_CHROMIUM_FLAGS.
#pragma once

namespace platform {

// Call before the QApplication is made: the engine reads its switches when it starts.
void add_engine_flags();

}  // namespace platform
