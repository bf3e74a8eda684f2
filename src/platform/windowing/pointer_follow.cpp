/*
 * Reports the pointer's travel to a callback while a button is held, by grabbing the mouse and
 * filtering the window's events. The follower ends itself at the first button release.
 */
#include "platform/windowing/pointer_follow.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

namespace {

// Lives while the button is held.
class PointerFollow : public QObject {
 public:
  PointerFollow(QWidget& window, const QCursor& cursor, std::function<void(QPoint)> follow)
      : QObject(&window), window_(window), start_(QCursor::pos()), follow_(std::move(follow)) {
    window_.installEventFilter(this);
    window_.grabMouse(cursor);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      // Travel counts from the start, not from the last move: from (100, 50) to (130, 45) it is
      // (30, -5).
      follow_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - start_);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      window_.releaseMouse();
      window_.removeEventFilter(this);
      // Deletion has to wait for the event loop, as this object's own eventFilter is still
      // running.
      deleteLater();
      return true;
    }
    return false;
  }

 private:
  QWidget& window_;
  QPoint start_;
  std::function<void(QPoint)> follow_;
};

}  // namespace

void follow_pointer(QWidget& window, const QCursor& cursor,
                    std::function<void(QPoint travel)> follow) {
  // The window is the parent, so it deletes the follower if no release ever arrives.
  new PointerFollow(window, cursor, std::move(follow));
}

}  // namespace platform
