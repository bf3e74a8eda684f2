// On Linux desktops the accessibility bus (AT-SPI) says whether a screen reader or another
// assistive technology is on; Qt's own switch QT_LINUX_ACCESSIBILITY_ALWAYS_ON counts too.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

#include "platform/assistive_technology.h"

namespace platform {

namespace {

// A bus that does not answer must not hold up the start for long.
constexpr int kStatusTimeoutMs = 500;

bool status_property(const QString& name) {
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  ask << QStringLiteral("org.a11y.Status") << name;
  const QDBusMessage answer =
      QDBusConnection::sessionBus().call(ask, QDBus::Block, kStatusTimeoutMs);
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return false;
  return answer.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

}  // namespace

bool assistive_technology_running() {
  if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) return true;
  return status_property(QStringLiteral("ScreenReaderEnabled")) ||
         status_property(QStringLiteral("IsEnabled"));
}

}  // namespace platform
