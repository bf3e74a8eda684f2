#include "platform/web/web_page.h"

#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QtDebug>

#include "platform/desktop_integration/open_external.h"

namespace platform {

namespace {

// One gate for every page of the program: two windows do not get twice the openings.
PopupGate& popup_gate() {
  static PopupGate gate(std::chrono::seconds(1));
  return gate;
}

}  // namespace

WebPage::WebPage(QWebEngineProfile* profile, QUrl home, QObject* parent)
    : QWebEnginePage(profile, parent), home_(std::move(home)) {
  // The request is never accepted, so no window of ours opens; the address may go outside when
  // the user clicked for it.
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            const QUrl url = request.requestedUrl();
            if (request.isUserInitiated() && popup_gate().allow(PopupGate::Clock::now())) {
              open_external(url.toString(QUrl::FullyEncoded).toStdString());
              return;
            }
            if (refusal_logged_) return;
            refusal_logged_ = true;
            qWarning().noquote() << "refused to open" << url.toDisplayString(QUrl::RemoveUserInfo)
                                 << "and later new windows of this page that were not a user's "
                                    "click or came within a second of the last";
          });
  // Some commits never ask acceptNavigationRequest (about:blank, error pages, a change of the
  // fragment): a main frame found elsewhere is brought back to our document.
  connect(this, &QWebEnginePage::urlChanged, this, &WebPage::return_home_if_elsewhere);
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType /*type*/,
                                      bool is_main_frame) {
  return !is_main_frame || url == home_;
}

void WebPage::return_home_if_elsewhere(const QUrl& url) {
  if (url.isEmpty() || url == home_) return;
  qWarning().noquote() << "the main frame left its document for"
                       << url.toDisplayString(QUrl::RemoveUserInfo) << "; loading it again";
  // Not from inside the signal: the engine is still committing the navigation.
  QTimer::singleShot(0, this, [this] { load(home_); });
}

}  // namespace platform
