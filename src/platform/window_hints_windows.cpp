// On Windows, Qt::Tool already gives WS_EX_TOOLWINDOW (no taskbar button) and
// Qt::WindowStaysOnTopHint the topmost band, so there is nothing to add.
#include "platform/window_hints.h"

namespace platform {

void apply_window_hints(QWidget&, const WindowHints&) {}

}  // namespace platform
