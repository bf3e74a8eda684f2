// A window's page: it stays on our document at its own route, and what would open a new browsing
// window goes to the system's handler instead, only when the user asked for it.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include "platform/web/popup_gate.h"

namespace platform {

class WebPage : public QWebEnginePage {
 public:
  // `home` is the one address that the main frame may show, e.g. app://localhost/index.html.
  WebPage(QWebEngineProfile* profile, QUrl home, QObject* parent);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) override;

 private:
  void return_home_if_elsewhere(const QUrl& url);

  QUrl home_;
  bool refusal_logged_ = false;
};

}  // namespace platform
