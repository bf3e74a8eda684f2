#include "platform/windowing/web_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "platform/web/app_origin.h"
#include "platform/web/host_bridge.h"
#include "platform/web/page_script.h"
#include "platform/web/web_page.h"
#include "platform/windowing/window_hints.h"
#include "platform/windowing/window_resize.h"

namespace platform {

namespace {

// A page that dies again soon after its revival is revived after this pause, not in a loop.
constexpr int kRevivalPauseMs = 5000;

Qt::WindowFlags window_flags(const WindowSettings& settings) {
  // A tool window has no taskbar button on Windows; on X11 the hints are set explicitly too.
  Qt::WindowFlags flags = settings.skip_taskbar ? Qt::Tool : Qt::Window;
  if (!settings.decorations) flags |= Qt::FramelessWindowHint;
  if (settings.always_on_top) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

WebWindow::WebWindow(App& app, const WindowSettings& settings, QWebEngineProfile& profile)
    : QWidget(nullptr, window_flags(settings)), settings_(settings) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(settings.title);

  auto* view = new QWebEngineView(this);
  page_ = new WebPage(&profile, app_url(settings.route), view);
  view->setPage(page_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);

  if (settings.transparent) {
    setAttribute(Qt::WA_TranslucentBackground);
    page_->setBackgroundColor(Qt::transparent);
  }

  auto* channel = new QWebChannel(page_);
  bridge_ = new HostBridge(app, *this, channel);
  channel->registerObject(QStringLiteral("host"), bridge_);
  page_->setWebChannel(channel);

  if (settings.resizable) {
    resize(settings.size);
  } else {
    setFixedSize(settings.size);
  }
  if (settings.minimum_size) setMinimumSize(*settings.minimum_size);
  // Without the system frame there are no edges to grab but our own.
  if (settings.resizable && !settings.decorations) enable_edge_resizing(*this);
  if (settings.centered) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.x() + (screen.width() - settings.size.width()) / 2,
         screen.y() + (screen.height() - settings.size.height()) / 2);
  }
  QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, this,
                   [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                     if (status != QWebEnginePage::NormalTerminationStatus) revive_page();
                   });
  page_->load(app_url(settings.route));
}

void WebWindow::revive_page() {
  const bool recently = last_revival_.isValid() && last_revival_.elapsed() < kRevivalPauseMs;
  // Not from within the dead page's own signal: on the next turn of the event loop.
  QTimer::singleShot(recently ? kRevivalPauseMs : 0, this, [this] {
    last_revival_.start();
    // The profile's scripts do not reach the page's new process; the page's own ones do. The
    // page script runs only once per document, so having it in both places is harmless.
    for (const QWebEngineScript& script : page_->profile()->scripts()->find(kPageScriptName)) {
      if (page_->scripts().find(script.name()).isEmpty()) page_->scripts().insert(script);
    }
    // Reloaded in place, the document keeps the window's session storage.
    page_->load(app_url(settings_.route));
  });
}

void WebWindow::focus() {
  raise();
  activateWindow();
}

void WebWindow::set_close_request_handler(std::function<void(WebWindow&)> handler) {
  close_request_handler_ = std::move(handler);
}

void WebWindow::setVisible(bool visible) {
  // The window system reads these when the window is mapped.
  if (visible && !isVisible()) {
    apply_window_hints(*this, {settings_.skip_taskbar, settings_.always_on_top, isMinimized()});
  }
  QWidget::setVisible(visible);
}

void WebWindow::closeEvent(QCloseEvent* event) {
  if (close_request_handler_) {
    event->ignore();
    close_request_handler_(*this);
    return;
  }
  event->accept();
  emit closed(settings_.label);
}

}  // namespace platform
