#include "platform/web_page.h"

#include <QWebEngineNewWindowRequest>

#include "platform/app_origin.h"
#include "platform/open_external.h"

namespace platform {

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
  // The request is never accepted, so no window of ours opens; the address may go outside.
  connect(this, &QWebEnginePage::newWindowRequested, this, [](QWebEngineNewWindowRequest& request) {
    open_external(request.requestedUrl().toString(QUrl::FullyEncoded).toStdString());
  });
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType /*type*/,
                                      bool is_main_frame) {
  return !is_main_frame || is_app_origin(url);
}

}  // namespace platform
