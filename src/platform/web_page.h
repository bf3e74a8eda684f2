// A window's page: it stays on our origin, and what would open a new browsing window goes to the
// system's handler instead.
#pragma once

#include <QWebEnginePage>

namespace platform {

class WebPage : public QWebEnginePage {
 public:
  WebPage(QWebEngineProfile* profile, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;
};

}  // namespace platform
