/*
 * Decides whether a cover picture's address may be used, by the picture sources of the station's
 * content policy. picture_allowed supplies that list, and picture_allowed_by checks the address
 * before trying each source in turn until one matches.
 */
#include "desktop/cover_picture.h"

#include <QUrl>
#include <algorithm>

#include "platform/text/qt_text.h"
#include "station_content_policy.h"

namespace {

int default_port(const QString& scheme) {
  if (scheme == QStringLiteral("https")) return 443;
  if (scheme == QStringLiteral("http")) return 80;
  // QUrl also answers -1 for a port that is not given.
  return -1;
}

// A scheme source ("https:") or a host source ("http://asset.localhost[:port]"), as a page's
// content policy matches it: a source over http admits the same over https.
bool source_matches(const QString& source, const QUrl& address) {
  if (source.startsWith(u'\'')) return false;  // 'self' is our own scheme; the host fetches none
  const QString scheme = address.scheme();
  const auto same_or_upgraded = [&](const QString& source_scheme) {
    return source_scheme == scheme ||
           (source_scheme == QStringLiteral("http") && scheme == QStringLiteral("https"));
  };
  // A scheme source admits every host: "https:" is cut to "https" and only the schemes are
  // compared.
  if (source.endsWith(u':') && !source.contains(u'/')) {
    return same_or_upgraded(source.chopped(1).toLower());
  }
  const QUrl allowed(source);
  if (!allowed.isValid() || !same_or_upgraded(allowed.scheme())) return false;
  const int allowed_port = allowed.port(default_port(allowed.scheme()));
  // Without ports, an http source means 80 and an https address 443, so the second test lets the
  // upgrade through. A source with port 8080 needs 8080 in the address.
  const bool port_matches = address.port(default_port(scheme)) == allowed_port ||
                            (allowed.port() == -1 && address.port() == -1);
  return allowed.host().compare(address.host(), Qt::CaseInsensitive) == 0 && port_matches;
}

}  // namespace

bool picture_allowed_by(std::string_view address, const std::vector<std::string>& sources) {
  const QUrl url(platform::to_qstring(address), QUrl::StrictMode);
  if (address.empty() || !url.isValid() || url.scheme().isEmpty()) return false;
  // Only pictures carried in the address itself have a size limit.
  if (url.scheme() == QStringLiteral("data") && address.size() > kMaxDataPictureBytes) return false;
  return std::ranges::any_of(sources, [&url](const std::string& source) {
    return source_matches(platform::to_qstring(source), url);
  });
}

bool picture_allowed(std::string_view address) {
  // Converted once, on the first call, and kept for later ones.
  static const std::vector<std::string> sources(station_policy::kPictureSources.begin(),
                                                station_policy::kPictureSources.end());
  return picture_allowed_by(address, sources);
}
