/*
 * Makes the application's icon from the fallback image alone.
 */
#include <QPixmap>

#include "platform/app_icon.h"

namespace platform {

QIcon app_icon(const QImage& fallback) { return QIcon(QPixmap::fromImage(fallback)); }

}  // namespace platform
