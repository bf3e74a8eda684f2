#include "platform/windowing/window_drag.h"

#include <QWidget>
#include <QWindow>

#include "platform/windowing/pointer.h"
#include "platform/windowing/pointer_follow.h"

namespace platform {

void start_dragging(QWidget& window) {
  // The request comes from the page after its mouse-down; when the button is up by now (a quick
  // click), a move would follow the pointer until the next click.
  if (!primary_button_held()) return;
  QWindow* handle = window.windowHandle();
  if (handle != nullptr && handle->startSystemMove()) return;
  const QPoint start = window.pos();
  follow_pointer(window, window.cursor(),
                 [&window, start](QPoint travel) { window.move(start + travel); });
}

}  // namespace platform
