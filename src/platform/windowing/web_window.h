// A top-level window showing one page of our document, with its own web channel.
#pragma once

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "platform/windowing/window_settings.h"

class QWebEngineProfile;
class QWebEnginePage;

namespace platform {

class App;
class HostBridge;

class WebWindow : public QWidget {
  Q_OBJECT

 public:
  WebWindow(App& app, const WindowSettings& settings, QWebEngineProfile& profile);

  const QString& label() const { return settings_.label; }
  QWebEnginePage& page() const { return *page_; }
  HostBridge& bridge() const { return *bridge_; }

  // Raises the window and gives it the keyboard focus.
  void focus();

  // When set, a request to close runs the handler and the window stays.
  void set_close_request_handler(std::function<void(WebWindow&)> handler);

  void setVisible(bool visible) override;

 signals:
  void closed(const QString& label);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // A page whose process died stays blank: the window loads its document again.
  void revive_page();

  WindowSettings settings_;
  QWebEnginePage* page_;
  HostBridge* bridge_;
  std::function<void(WebWindow&)> close_request_handler_;
  QElapsedTimer last_revival_;
};

}  // namespace platform
