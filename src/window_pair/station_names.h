// The station's names as the host shows them, taken from the station profile.
#pragma once

#include <QString>

#include "platform/text/qt_text.h"
#include "station_profile.h"

// "Velmirana FM"
inline QString station_name() { return platform::to_qstring(station::kAppName); }

// "Velmirana FM — The Voice of Stillness": the main window's title and the tray icon's tooltip.
inline QString station_title() {
  return station_name() + QStringLiteral(" — ") + platform::to_qstring(station::kAppTagline);
}
