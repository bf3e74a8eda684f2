/*
 * Turns a title and a body into a desktop notification without a picture, with no look at the
 * windows' state.
 */
#include "desktop/notice.h"

#include "platform/desktop_integration/notifications.h"
#include "platform/text/qt_text.h"

void show_notice(platform::App& app, const std::string& title, const std::string& body) {
  platform::deliver_notification(app, {platform::notification_text(platform::to_qstring(title)),
                                       platform::notification_text(platform::to_qstring(body)),
                                       {}});
}
