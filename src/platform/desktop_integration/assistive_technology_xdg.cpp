// On Linux desktops the accessibility bus (AT-SPI) says whether a screen reader or another
// assistive technology is on; Qt's own switch QT_LINUX_ACCESSIBILITY_ALWAYS_ON counts too.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include "platform/desktop_integration/assistive_technology.h"

namespace platform {

namespace {

// A bus that does not answer must not hold up the start for long.
constexpr int kStatusTimeoutMs = 500;

QVariantMap accessibility_status() {
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
  ask << QStringLiteral("org.a11y.Status");
  // Where no accessibility bus runs, nothing is started just to be asked.
  ask.setAutoStartService(false);
  const QDBusMessage answer =
      QDBusConnection::sessionBus().call(ask, QDBus::Block, kStatusTimeoutMs);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return {};
  return qdbus_cast<QVariantMap>(answer.arguments().constFirst());
}

}  // namespace

bool assistive_technology_running() {
  if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return true;
  const QVariantMap status = accessibility_status();
  return status.value(QStringLiteral("ScreenReaderEnabled")).toBool() ||
         status.value(QStringLiteral("IsEnabled")).toBool();
}

}  // namespace platform
