// Notifications on Linux desktops: org.freedesktop.Notifications on the session bus.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <optional>

#include "platform/desktop_integration/notifications.h"
#include "platform/framework/app.h"
#include "platform/text/qt_text.h"

namespace platform {

namespace {

constexpr int kShownForMs = 8000;

// The picture as the "image-data" hint carries it: width, height, row stride, alpha, bits per
// sample, channels, then the RGBA bytes.
QVariant image_data(const QImage& image) {
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QDBusArgument argument;
  argument.beginStructure();
  argument << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                         qsizetype(rgba.sizeInBytes()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// What the server said of itself, asked once: a server that renders markup in the body would
// turn a station's "<a href>" into a link and "Tom & Jerry" into broken markup.
struct ServerTraits {
  std::optional<bool> renders_markup;  // unknown until the server answered
  bool asking = false;
  std::optional<Notification> waiting;  // the latest notification while asking
};

ServerTraits& server() {
  static ServerTraits traits;
  return traits;
}

void notify(App& app, const Notification& notification, bool renders_markup) {
  // The song shown before is replaced rather than stacked.
  static uint shown_id = 0;
  QDBusConnection bus = QDBusConnection::sessionBus();
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), to_qstring(app.context().identity.identifier));
  hints.insert(QStringLiteral("category"), QStringLiteral("x-velmirana.song"));
  if (!notification.image.isNull()) {
    hints.insert(QStringLiteral("image-data"), image_data(notification.image));
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  call << to_qstring(app.context().identity.product_name) << shown_id
       << to_qstring(app.context().identity.identifier) << notification.title
       << (renders_markup ? escaped_for_markup(notification.body) : notification.body)
       << QStringList() << hints << kShownForMs;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qApp);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [](QDBusPendingCallWatcher* finished) {
                     const QDBusPendingReply<uint> reply = *finished;
                     if (reply.isValid()) shown_id = reply.value();
                     finished->deleteLater();
                   });
}

}  // namespace

void deliver_notification(App& app, const Notification& notification) {
  ServerTraits& traits = server();
  if (!QDBusConnection::sessionBus().isConnected()) return;
  if (traits.renders_markup) {
    notify(app, notification, *traits.renders_markup);
    return;
  }
  traits.waiting = notification;
  if (traits.asking) return;
  traits.asking = true;
  const QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), qApp);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [&app](QDBusPendingCallWatcher* finished) {
                     const QDBusPendingReply<QStringList> reply = *finished;
                     finished->deleteLater();
                     ServerTraits& answered = server();
                     answered.asking = false;
                     // A server that does not say is taken to render markup: escaped text
                     // shows wrongly there at worst, where unescaped text could show a link.
                     answered.renders_markup =
                         !reply.isValid() || reply.value().contains(QStringLiteral("body-markup"));
                     if (answered.waiting) {
                       notify(app, *answered.waiting, *answered.renders_markup);
                       answered.waiting.reset();
                     }
                   });
}

}  // namespace platform
