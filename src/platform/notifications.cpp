/*
 * Turns a title, a body and an image address into a Notification for deliver_notification. A data:
 * address is decoded on the spot, an http or https one is fetched in the background, and other
 * schemes go out without a picture. Both picture paths end in picture_of, whose null image stands
 * for no picture, so bad image bytes do not hold the notification back.
 */
#include "platform/notifications.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "platform/app.h"

namespace platform {

namespace {

constexpr int kImageTimeoutMs = 4000;
constexpr int kLargestImageSide = 256;

// One manager for the life of the process, made on first use on the event-loop thread.
QNetworkAccessManager& network() {
  static auto* manager = new QNetworkAccessManager();
  return *manager;
}

QImage picture_of(const QByteArray& bytes) {
  QImage picture;
  if (!picture.loadFromData(bytes)) return {};
  // Shrinks to fit the square and keeps the proportions: 1024x512 becomes 256x128, while smaller
  // pictures are not enlarged.
  return picture.width() > kLargestImageSide || picture.height() > kLargestImageSide
             ? picture.scaled(kLargestImageSide, kLargestImageSide, Qt::KeepAspectRatio,
                              Qt::SmoothTransformation)
             : picture;
}

// The bytes of a data: address ("data:image/png;base64,...").
QByteArray data_address_bytes(const QUrl& address) {
  const QByteArray text = address.toEncoded();
  const qsizetype comma = text.indexOf(',');
  if (comma < 0) return {};
  // Percent escapes go first, since base64 characters may be escaped too, such as "%3D" for "=".
  const QByteArray payload = QByteArray::fromPercentEncoding(text.mid(comma + 1));
  return text.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
}

}  // namespace

void show_notification(App& app, const QString& title, const QString& body, const QUrl& image) {
  Notification notification{title, body, {}};
  if (image.scheme() == QStringLiteral("data")) {
    notification.image = picture_of(data_address_bytes(image));
    deliver_notification(app, notification);
    return;
  }
  if (image.scheme() != QStringLiteral("http") && image.scheme() != QStringLiteral("https")) {
    deliver_notification(app, notification);
    return;
  }
  QNetworkRequest request(image);
  // A stalled transfer is aborted and still reaches finished, with an error.
  request.setTransferTimeout(kImageTimeoutMs);
  QNetworkReply* reply = network().get(request);
  QObject::connect(reply, &QNetworkReply::finished, reply, [&app, reply, notification]() mutable {
    // Deletion waits for the event loop because this runs inside the reply's own signal and still
    // reads from it.
    reply->deleteLater();
    if (reply->error() == QNetworkReply::NoError) notification.image = picture_of(reply->readAll());
    deliver_notification(app, notification);
  });
}

}  // namespace platform
