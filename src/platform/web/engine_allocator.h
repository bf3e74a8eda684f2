// How the C library's allocator behaves in the web engine's helper processes.
#pragma once

namespace platform {

// Call before the QApplication is made: the helpers inherit the environment when they start.
void tune_engine_allocator();

}  // namespace platform
