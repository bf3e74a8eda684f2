/*
 * Asks the X server itself whether the first button is down, and falls back to Qt's own record
 * when the application does not run on X11.
 */
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

#include "platform/windowing/pointer.h"

namespace platform {

bool primary_button_held() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
  // A failed query gives no reply and counts as not held.
  const bool held = reply != nullptr && (reply->mask & XCB_BUTTON_MASK_1) != 0;
  free(reply);
  return held;
}

}  // namespace platform
