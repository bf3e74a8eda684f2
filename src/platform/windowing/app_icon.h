// The icon of the program's windows (title bar, taskbar, Alt+Tab).
#pragma once

#include <QIcon>
#include <QImage>

namespace platform {

// Windows: every size of the executable's own icon resource (IDI_ICON1, 16 to 256 px), so the
// system never scales a small picture up at 150 or 200 %; `fallback` when the resource is missing.
// Elsewhere `fallback` alone: the desktop takes its sizes from the icon theme.
QIcon app_icon(const QImage& fallback);

}  // namespace platform
