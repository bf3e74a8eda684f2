// Window-manager hints that Qt's window flags do not carry on every window system.
#pragma once

class QWidget;

namespace platform {

struct WindowHints {
  bool skip_taskbar;       // no taskbar or pager entry
  bool above;              // kept above other windows
  bool minimized = false;  // shown iconified
};

// Before the window is shown.
void apply_window_hints(QWidget& window, const WindowHints& hints);

}  // namespace platform
