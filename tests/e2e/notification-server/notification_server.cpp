// A notification server for the end-to-end tests: owns org.freedesktop.Notifications on the
// session bus and prints each notification it is asked to show as one line of JSON on stdout.
// With --body-markup it says that it renders markup in the body, as many desktops' servers do.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

// Qt exports the public slots as methods of the interface named in the class info once the parent
// object is registered on the bus. Stdout carries plain status lines as well as the JSON ones, so
// a reader has to tell them apart.
class NotificationsAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  NotificationsAdaptor(QObject* parent, bool body_markup)
      : QDBusAbstractAdaptor(parent), body_markup_(body_markup) {}

 public slots:  // NOLINT: the D-Bus methods
  uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon,
              const QString& summary, const QString& body, const QStringList& /*actions*/,
              const QVariantMap& hints, int expire_timeout) {
    QJsonObject image;
    const auto found = hints.find(QStringLiteral("image-data"));
    if (found != hints.end()) {
      // (iiibiiay): width, height, stride, alpha, bits per sample, channels, bytes.
      const QDBusArgument argument = found->value<QDBusArgument>();
      int width = 0, height = 0, stride = 0, bits = 0, channels = 0;
      bool alpha = false;
      QByteArray bytes;
      // The fields have to be read in the order of the signature, between beginStructure and
      // endStructure.
      argument.beginStructure();
      argument >> width >> height >> stride >> alpha >> bits >> channels >> bytes;
      argument.endStructure();
      // The pixels themselves are not printed, just whether their number fits: 64 rows with a
      // stride of 256 need exactly 16384 bytes. The stride is widened first so that the product is
      // not computed in int.
      image = {{"width", width},
               {"height", height},
               {"channels", channels},
               {"complete", bytes.size() == qsizetype(stride) * height}};
    }
    // A replacement keeps the id it names; a new notification counts up from 1, since 0 in a
    // request means that nothing is replaced.
    const uint id = replaces_id != 0 ? replaces_id : ++last_id_;
    const QJsonObject line{
        {"id", int(id)},
        {"appName", app_name},
        {"replacesId", int(replaces_id)},
        {"appIcon", app_icon},
        {"summary", summary},
        {"body", body},
        {"desktopEntry", hints.value(QStringLiteral("desktop-entry")).toString()},
        {"image", image.isEmpty() ? QJsonValue() : QJsonValue(image)},
        {"expireTimeout", expire_timeout}};
    std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
    // Stdout into a pipe is buffered in blocks, so without the flush a waiting test would not see
    // the line yet.
    std::fflush(stdout);
    return id;
  }
  // The running count lets a test see whether a client asks again or remembers the first answer.
  QStringList GetCapabilities() {
    ++capabilities_asked_;
    std::printf("capabilities asked %d\n", capabilities_asked_);
    std::fflush(stdout);
    return body_markup_ ? QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                        : QStringList{QStringLiteral("body")};
  }
  void CloseNotification(uint /*id*/) {}
  // Over D-Bus the return value is the first result, the server's name; the reference parameters
  // follow it as further results.
  QString GetServerInformation(QString& vendor, QString& version, QString& spec_version) {
    vendor = QStringLiteral("velmirana-e2e");
    version = QStringLiteral("1");
    spec_version = QStringLiteral("1.2");
    return QStringLiteral("e2e notification server");
  }

 private:
  bool body_markup_;
  int capabilities_asked_ = 0;
  uint last_id_ = 0;
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QObject server;
  // The parent deletes the adaptor, so it has to be on the heap.
  new NotificationsAdaptor(&server, app.arguments().contains(QStringLiteral("--body-markup")));
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The object is registered before the name is taken, so a client that sees the name finds the
  // object there. Taking the name fails when another server already owns it.
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server) ||
      !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
    std::fprintf(stderr, "cannot own org.freedesktop.Notifications on the session bus\n");
    return 1;
  }
  std::printf("notification server ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "notification_server.moc"
