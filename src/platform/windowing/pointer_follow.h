// Our own stand-in for the window system's move and resize, where it refuses them.
#pragma once

#include <QCursor>
#include <QPoint>
#include <functional>

class QWidget;

namespace platform {

// Grabs the mouse for `window` until the button is released and calls `follow` with the
// pointer's travel since the start on every move; the grab ends itself on release.
void follow_pointer(QWidget& window, const QCursor& cursor,
                    std::function<void(QPoint travel)> follow);

}  // namespace platform
