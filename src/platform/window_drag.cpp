#include "platform/window_drag.h"

#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/pointer.h"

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
  // The request comes from the page after its mouse-down; when the button is up by now (a quick
  // click), a move would follow the pointer until the next click.
  if (!primary_button_held()) return;
  QWindow* handle = window.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  new PointerDrag(window);
}

}  // namespace platform
