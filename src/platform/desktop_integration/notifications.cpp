/*
 * Shared preparation of what a notification shows: pictures are decoded and shrunk, data:
 * addresses are unpacked into the same picture path, and text is filtered code point by code
 * point.
 */
#include "platform/desktop_integration/notifications.h"

namespace platform {

namespace {

constexpr int kLargestImageSide = 256;

bool reorders_text(char32_t code_point) {
  return (code_point >= 0x202A && code_point <= 0x202E) ||  // embeddings and overrides
         (code_point >= 0x2066 && code_point <= 0x2069);    // isolates
}

}  // namespace

QImage notification_picture(const QByteArray& bytes) {
  QImage picture;
  if (!picture.loadFromData(bytes)) return {};
  // Proportions are kept, so 1024x512 becomes 256x128; a smaller picture is never enlarged.
  return picture.width() > kLargestImageSide || picture.height() > kLargestImageSide
             ? picture.scaled(kLargestImageSide, kLargestImageSide, Qt::KeepAspectRatio,
                              Qt::SmoothTransformation)
             : picture;
}

QImage notification_picture_of_data_address(const QByteArray& address) {
  const qsizetype comma = address.indexOf(',');
  if (!address.startsWith("data:") || comma < 0) return {};
  // Percent escapes are undone before base64, because an address may write "+" as "%2B", which the
  // base64 decoder would misread.
  const QByteArray payload = QByteArray::fromPercentEncoding(address.mid(comma + 1));
  return notification_picture(
      address.left(comma).endsWith(";base64") ? QByteArray::fromBase64(payload) : payload);
}

QString notification_text(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  // Whole code points are examined, so a surrogate pair is kept or dropped together. Line breaks
  // and tabs are control characters too: "a\nb" becomes "ab".
  for (const char32_t code_point : text.toUcs4()) {
    if (QChar::category(code_point) == QChar::Other_Control || reorders_text(code_point)) continue;
    shown.append(QString::fromUcs4(&code_point, 1));
  }
  return shown;
}

QString escaped_for_markup(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace platform
