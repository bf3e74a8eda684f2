// Moving a frameless window with the mouse button that is held down.
#pragma once

class QWidget;

namespace platform {

// Hands the move to the window system; where it refuses (no window manager), the window follows
// the pointer itself until the button is released.
void start_dragging(QWidget& window);

}  // namespace platform
