// Notifications on Windows: the tray icon's message, which the system shows as a toast.
#include "platform/desktop_integration/notifications.h"
#include "platform/desktop_integration/tray_icon.h"
#include "platform/framework/app.h"

namespace platform {

void deliver_notification(App& app, const Notification& notification) {
  if (auto* tray = app.state<TrayIcon>()) {
    tray->show_message(notification.title, notification.body, notification.image);
  }
}

}  // namespace platform
