// Desktop notifications: freedesktop notifications over the session bus on Linux, the tray icon's
// message on Windows.
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>

namespace platform {

class App;

struct Notification {
  QString title;
  QString body;
  QImage image;  // none when null
};

// Loads the picture at `image` first (a few seconds at most) and shows the notification with it,
// or without it when it does not load. A later notification of the same application replaces the
// one still shown. Event-loop thread.
void show_notification(App& app, const QString& title, const QString& body, const QUrl& image);

// Hands the notification to the system; failures are dropped. One file per system.
void deliver_notification(App& app, const Notification& notification);

}  // namespace platform
