/*
 * Hands an address to the desktop's handler only after strict parsing and a check of its scheme
 * have accepted it.
 */
#include "platform/desktop_integration/open_external.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/text/qt_text.h"

namespace platform {

namespace {

QUrl parse(std::string_view url) { return {to_qstring(url), QUrl::StrictMode}; }

}  // namespace

bool is_openable_url(std::string_view url) {
  const QUrl parsed = parse(url);
  if (!parsed.isValid()) return false;
  const QString scheme = parsed.scheme();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    return !parsed.host().isEmpty();
  }
  // These schemes have no host; what follows the colon is the path, so a bare "mailto:" is
  // refused.
  return (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) &&
         !parsed.path().isEmpty();
}

bool open_external(std::string_view url) {
  return is_openable_url(url) && QDesktopServices::openUrl(parse(url));
}

}  // namespace platform
