// Notifications on Linux desktops: org.freedesktop.Notifications on the session bus.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "platform/app.h"
#include "platform/notifications.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

// Passed to Notify as its expiry time, so it must stay in milliseconds.
constexpr int kShownForMs = 8000;

// The picture as the "image-data" hint carries it: width, height, row stride, alpha, bits per
// sample, channels, then the RGBA bytes.
QVariant image_data(const QImage& image) {
  // Fixes the byte order at R, G, B, A whatever the source format, which is what makes the
  // constants 8 and 4 below true.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QDBusArgument argument;
  argument.beginStructure();
  // The order and types of these fields form the hint's signature. The stride is sent because rows
  // may be wider than their pixels need; 256 pixels take 1024 bytes. The byte array copies the
  // pixels, so they outlive the local image.
  argument << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                         qsizetype(rgba.sizeInBytes()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

}  // namespace

void deliver_notification(App& app, const Notification& notification) {
  // The song shown before is replaced rather than stacked.
  static uint shown_id = 0;
  QDBusConnection bus = QDBusConnection::sessionBus();
  // Without a session bus the notification is dropped.
  if (!bus.isConnected()) return;
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), to_qstring(app.context().identity.identifier));
  hints.insert(QStringLiteral("category"), QStringLiteral("x-velmirana.song"));
  if (!notification.image.isNull()) {
    hints.insert(QStringLiteral("image-data"), image_data(notification.image));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // Notify takes its arguments by position: application name, id to replace, icon, title, body,
  // actions, hints, expiry. An id of 0, as on the first call, replaces nothing.
  call << to_qstring(app.context().identity.product_name) << shown_id
       << to_qstring(app.context().identity.identifier) << notification.title << notification.body
       << QStringList() << hints << kShownForMs;
  // The call does not block the event loop. The watcher belongs to qApp until its handler deletes
  // it.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qApp);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [](QDBusPendingCallWatcher* finished) {
                     const QDBusPendingReply<uint> reply = *finished;
                     // The server answers with the id it gave the notification, which the next
                     // call sends back to replace it. An error reply leaves the old id in place.
                     if (reply.isValid()) shown_id = reply.value();
                     finished->deleteLater();
                   });
}

}  // namespace platform
