// Conversions between the standard library's UTF-8 text and Qt's.
#pragma once

#include <QString>
#include <string_view>

namespace platform {

inline QString to_qstring(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace platform
