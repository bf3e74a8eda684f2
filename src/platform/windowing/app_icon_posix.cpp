/*
 * Turns the given image into an icon holding one pixmap.
 */
#include <QPixmap>

#include "platform/windowing/app_icon.h"

namespace platform {

QIcon app_icon(const QImage& fallback) { return {QPixmap::fromImage(fallback)}; }

}  // namespace platform
