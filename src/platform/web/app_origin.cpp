/*
 * Builds addresses on the app's origin and recognises them.
 */
#include "platform/web/app_origin.h"

#include "platform/text/qt_text.h"

namespace platform {

QUrl app_url(std::string_view route) { return {to_qstring(kAppOrigin) + '/' + to_qstring(route)}; }

bool is_app_origin(const QUrl& url) {
  // Port -1 means the address names no port.
  return url.scheme() == to_qstring(kAppScheme) && url.host() == to_qstring(kAppHost) &&
         url.port() == -1 && url.userInfo().isEmpty();
}

}  // namespace platform
