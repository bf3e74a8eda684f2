// Desktop notifications: freedesktop notifications over the session bus on Linux, the tray icon's
// message on Windows.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

class App;

struct Notification {
  QString title;
  QString body;
  QImage image;  // none when null
};

// The picture in `bytes`, at most notification size; null when they are no picture.
QImage notification_picture(const QByteArray& bytes);

// The picture carried in a data: address ("data:image/png;base64,..."); null when there is none.
QImage notification_picture_of_data_address(const QByteArray& address);

// A text as a notification shows it: control characters and the marks that reorder text
// (bidirectional embeddings, overrides and isolates) taken out, so that a title can neither
// break the server's layout nor disguise itself.
QString notification_text(const QString& text);

// The same text for a server that reads the body as markup: shown literally.
QString escaped_for_markup(const QString& text);

// Hands the notification to the system; a later notification of the application replaces the
// one still shown; failures are dropped. One file per system. Event-loop thread.
void deliver_notification(App& app, const Notification& notification);

}  // namespace platform
