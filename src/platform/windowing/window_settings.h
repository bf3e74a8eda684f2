// How a window is built.
#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>

namespace platform {

struct WindowSettings {
  QString label;
  std::string route;  // the document on our origin, e.g. "index.html#/mini"
  QString title;
  QSize size;  // logical pixels
  std::optional<QSize> minimum_size;
  bool resizable = true;
  bool decorations = true;
  bool transparent = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool centered = false;
  bool focused = true;
};

}  // namespace platform
