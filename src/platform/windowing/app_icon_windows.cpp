#include <windows.h>

#include <QPixmap>

#include "platform/windowing/app_icon.h"

namespace platform {

QIcon app_icon(const QImage& fallback) {
  // The sizes Windows asks for from 100 % to 200 % scaling, and the large ones of Explorer.
  static constexpr int kSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};
  QIcon icon;
  for (const int size : kSizes) {
    auto* handle = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1",
                                                 IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (handle == nullptr) continue;
    const QImage image = QImage::fromHICON(handle);
    DestroyIcon(handle);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon.isNull() ? QIcon(QPixmap::fromImage(fallback)) : icon;
}

}  // namespace platform
