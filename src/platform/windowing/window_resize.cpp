/*
 * Turns presses near a window's border into resizes. An application-wide event filter maps the
 * pointer to edges, shows their cursor while no button is held, and on a left press asks the
 * window system to resize. If that is refused, the filter follows the pointer and computes each
 * new geometry from the one at the start.
 */
#include "platform/windowing/window_resize.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/windowing/pointer_follow.h"

namespace platform {

Qt::Edges resize_edges_at(QPoint pos, QSize size, int band) {
  if (pos.x() < 0 || pos.y() < 0 || pos.x() >= size.width() || pos.y() >= size.height()) {
    return {};
  }
  // Corners combine two edges: in a 100 by 80 window with a band of 6, (97, 2) gives right and
  // top, as 97 >= 94 and 2 < 6.
  Qt::Edges edges;
  if (pos.x() < band) edges |= Qt::LeftEdge;
  if (pos.x() >= size.width() - band) edges |= Qt::RightEdge;
  if (pos.y() < band) edges |= Qt::TopEdge;
  if (pos.y() >= size.height() - band) edges |= Qt::BottomEdge;
  return edges;
}

QRect resized_geometry(const QRect& start, Qt::Edges edges, QPoint by, QSize minimum) {
  int left = start.left();
  int top = start.top();
  // One past the last pixel, unlike QRect::right(), so that right - left is the width.
  int right = start.left() + start.width();
  int bottom = start.top() + start.height();
  // The moving edge stops where the minimum is reached: from left 100 and width 400 with a minimum
  // of 300, a travel of 150 gives min(250, 200) = 200, so the width ends at 300.
  if (edges & Qt::LeftEdge) left = std::min(left + by.x(), right - minimum.width());
  if (edges & Qt::RightEdge) right = std::max(right + by.x(), left + minimum.width());
  if (edges & Qt::TopEdge) top = std::min(top + by.y(), bottom - minimum.height());
  if (edges & Qt::BottomEdge) bottom = std::max(bottom + by.y(), top + minimum.height());
  return {left, top, right - left, bottom - top};
}

namespace {

Qt::CursorShape cursor_for(Qt::Edges edges) {
  const bool left = edges & Qt::LeftEdge;
  const bool right = edges & Qt::RightEdge;
  const bool top = edges & Qt::TopEdge;
  const bool bottom = edges & Qt::BottomEdge;
  if ((left && top) || (right && bottom)) return Qt::SizeFDiagCursor;
  if ((right && top) || (left && bottom)) return Qt::SizeBDiagCursor;
  if (left || right) return Qt::SizeHorCursor;
  return Qt::SizeVerCursor;
}

// Watches the pointer over the whole window: the page fills it, so the events go to the web
// view's own widgets rather than to the window.
class EdgeResizer : public QObject {
 public:
  explicit EdgeResizer(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
  }
  // Runs while the window is destroying its children, so it must not use window_. It takes back an
  // override cursor that would otherwise stay on the whole application.
  ~EdgeResizer() override { show_edge_cursor({}); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Leave || type == QEvent::Hide || type == QEvent::WindowStateChange) {
      // The filter sees these events for child widgets too; only the window's own end the edge
      // cursor.
      if (watched == &window_) show_edge_cursor({});
      return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_) return false;

    auto* mouse = static_cast<QMouseEvent*>(event);
    // The event's local position is relative to the child widget that received it, hence the
    // global one.
    const Qt::Edges edges = edges_under(mouse->globalPosition().toPoint());
    if (type == QEvent::MouseMove) {
      // While a button is held the page owns the gesture (a text selection, a slider).
      if (mouse->buttons() == Qt::NoButton) show_edge_cursor(edges);
      return false;
    }
    if (mouse->button() != Qt::LeftButton || !edges) return false;
    show_edge_cursor({});
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || !handle->startSystemResize(edges)) resize_with_pointer(edges);
    return true;  // the page never sees a press that resizes
  }

 private:
  void resize_with_pointer(Qt::Edges edges) {
    // Kept for the whole gesture: travel counts from the start, so adding it to the current
    // geometry would count earlier movement again.
    const QRect start = window_.geometry();
    follow_pointer(window_, QCursor(cursor_for(edges)), [this, start, edges](QPoint travel) {
      window_.setGeometry(resized_geometry(start, edges, travel, window_.minimumSize()));
    });
  }

  Qt::Edges edges_under(QPoint global) const {
    if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return {};
    return resize_edges_at(window_.mapFromGlobal(global), window_.size());
  }

  // Qt stacks override cursors: the first edge pushes one, another edge replaces it and no edge
  // pops it. Pushing on each change would leave cursors behind after the single restore.
  void show_edge_cursor(Qt::Edges edges) {
    if (edges == shown_) return;
    if (!edges) {
      QApplication::restoreOverrideCursor();
    } else if (shown_) {
      QApplication::changeOverrideCursor(QCursor(cursor_for(edges)));
    } else {
      QApplication::setOverrideCursor(QCursor(cursor_for(edges)));
    }
    shown_ = edges;
  }

  QWidget& window_;
  Qt::Edges shown_;  // the edges whose cursor is shown; none when the page picks the cursor
};

}  // namespace

// The window is the filter's parent and deletes it.
void enable_edge_resizing(QWidget& window) { new EdgeResizer(window); }

}  // namespace platform
