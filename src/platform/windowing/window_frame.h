// Windows: a window without Qt's frame that keeps the system's frame behaviour.
#pragma once

class QWidget;

namespace platform {

// For a frameless top-level window (the main window; the page draws its own title bar): gives it
// the styles of a framed window, so it has the system's shadow (and rounded corners on Windows
// 11), Aero Snap and Win+Arrow, minimises from its taskbar button and maximises to the work area
// of its monitor, while a native event filter keeps all of it client area, so it looks as
// before. Idempotent; call with the native window created.
void keep_system_frame(QWidget& window);

}  // namespace platform
