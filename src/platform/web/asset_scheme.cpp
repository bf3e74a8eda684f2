#include "platform/web/asset_scheme.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "platform/web/app_origin.h"

namespace platform {

void register_app_scheme() {
  QWebEngineUrlScheme scheme(QByteArray(kAppScheme.data(), qsizetype(kAppScheme.size())));
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  // A local scheme would cut the document off the network; secure + CORS keeps fetch and media
  // working and gives the document a secure context.
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);
}

AssetSchemeHandler::AssetSchemeHandler(const AssetTable& assets, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), assets_(assets) {}

void AssetSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  const auto asset = is_app_origin(url) && job->requestMethod() == "GET"
                         ? assets_.find(url.path(QUrl::FullyEncoded).toStdString())
                         : assets_.end();
  if (asset == assets_.end()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* body = new QBuffer(job);
  body->setData(asset->second.body);
  job->reply(asset->second.media_type, body);
}

}  // namespace platform
