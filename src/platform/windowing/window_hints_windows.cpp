// On Windows, Qt::Tool already gives WS_EX_TOOLWINDOW (no taskbar button) and
// Qt::WindowStaysOnTopHint the topmost band. A frameless window with a taskbar button (the main
// window) gets the system's frame behaviour back.
#include <QWidget>

#include "platform/windowing/window_frame.h"
#include "platform/windowing/window_hints.h"

namespace platform {

void apply_window_hints(QWidget& window, const WindowHints& hints) {
  if (!hints.skip_taskbar && window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    keep_system_frame(window);
  }
}

}  // namespace platform
