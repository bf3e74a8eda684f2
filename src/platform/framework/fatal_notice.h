// Showing a start-up failure to someone who started the program from a menu, not a terminal.
#pragma once

#include <string_view>

namespace platform {

// Windows: a message box, since a GUI program's error stream goes nowhere. Elsewhere nothing:
// the error stream reaches the terminal or the session's log.
void show_fatal_notice(std::string_view message);

}  // namespace platform
