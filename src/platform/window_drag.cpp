#include "platform/window_drag.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// Lives while the button is held: grabs the mouse and moves the window by the pointer's travel.
class PointerDrag : public QObject {
 public:
  explicit PointerDrag(QWidget& window)
      : QObject(&window), window_(window), offset_(QCursor::pos() - window.pos()) {
    window_.installEventFilter(this);
    window_.grabMouse();
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      window_.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - offset_);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      window_.releaseMouse();
      window_.removeEventFilter(this);
      deleteLater();
      return true;
    }
    return false;
  }

 private:
  QWidget& window_;
  QPoint offset_;
};

}  // namespace

void start_dragging(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  if (QGuiApplication::mouseButtons() & Qt::LeftButton) new PointerDrag(window);
}

}  // namespace platform
