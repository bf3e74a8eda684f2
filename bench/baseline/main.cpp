// A bare window of our web engine: what the player's figures are compared with.
//
//   bench-baseline [route]     route on app://localhost, e.g. "blank.html" (the default) or
//                              "audio-canvas.html?stream=<address>"
//
// Everything the player decides about the engine is repeated here: its engine switches and the
// app scheme (the player's own code), a named persistent profile with playback not waiting for a
// gesture, and a frameless 1280 x 800 window centred on the screen with the view filling it.
// Nothing else: no web channel, no page script, no tray.
#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/web/app_origin.h"
#include "platform/web/asset_scheme.h"
#include "platform/web/assets.h"
#include "platform/web/engine_allocator.h"
#include "platform/web/engine_flags.h"

namespace {

constexpr const char* kProfileName = "lk.velmirana.bench-baseline";
constexpr QSize kWindowSize(1280, 800);

// The bare pages load their stream from the local station and their script from our origin.
constexpr std::string_view kPolicy =
    "default-src 'self'; media-src 'self' http: https:; connect-src 'self' http:";

std::filesystem::path data_home() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / ".local" / "share";
}

}  // namespace

int main(int argc, char** argv) {
  platform::add_engine_flags();
  platform::tune_engine_allocator();
  platform::register_app_scheme();
  QApplication qt(argc, argv);
  const std::string route = argc > 1 ? argv[1] : "blank.html";

  const platform::AssetTable assets = platform::load_assets(QStringLiteral(":/pages"), kPolicy);

  auto profile = std::make_unique<QWebEngineProfile>(QString::fromLatin1(kProfileName));
  const QString storage =
      QString::fromStdU16String((data_home() / kProfileName / "webview").u16string());
  profile->setPersistentStoragePath(storage);
  profile->setCachePath(storage);
  profile->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
  profile->settings()->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
  profile->installUrlSchemeHandler(
      QByteArray(platform::kAppScheme.data(), qsizetype(platform::kAppScheme.size())),
      new platform::AssetSchemeHandler(assets, profile.get()));

  auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window->setWindowTitle(QStringLiteral("Velmirana FM bench baseline"));
  auto* view = new QWebEngineView(window.get());
  auto* page = new QWebEnginePage(profile.get(), view);
  view->setPage(page);
  auto* layout = new QVBoxLayout(window.get());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view);
  window->resize(kWindowSize);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  window->move(screen.x() + (screen.width() - kWindowSize.width()) / 2,
               screen.y() + (screen.height() - kWindowSize.height()) / 2);
  page->load(platform::app_url(route));
  window->show();
  window->raise();
  window->activateWindow();

  const int status = QApplication::exec();
  window.reset();  // the page goes before its profile
  return status;
}
