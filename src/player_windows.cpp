/*
 * Swaps the main window and the mini player, and decides what a request to close the main window
 * does. Both swaps are chains of event-loop steps, each started after the one before has answered,
 * and the first failure ends the chain. Steps look windows up by label instead of keeping
 * pointers, so a window that is gone is skipped and not counted as a failure.
 */
#include "player_windows.h"

#include <QKeySequence>
#include <QShortcut>

#include "platform/tray_icon.h"
#include "relay.h"
#include "station_names.h"

using platform::App;
using platform::WebWindow;

namespace {

platform::WindowSettings mini_player_window() {
  platform::WindowSettings settings;
  settings.label = kMiniWindow;
  settings.route = "index.html#/mini";
  settings.title = station_name() + QStringLiteral(" — Mini Player");
  settings.size = QSize(340, 120);
  settings.resizable = false;
  settings.decorations = false;
  settings.transparent = true;
  settings.always_on_top = true;
  settings.skip_taskbar = true;
  return settings;
}

bool tray_shown(const App& app) {
  // A missing tray object and a tray outside the notification area count alike.
  const auto* tray = app.state<platform::TrayIcon>();
  return tray != nullptr && tray->in_notification_area();
}

// Without a tray the hidden main window could not be brought back once the window system closes
// the mini player (Alt+F4): it comes back then, as after the mini player's own buttons.
void bring_back_main_without_tray(App& app) {
  WebWindow* mini = app.window(kMiniWindow);
  if (mini == nullptr) return;
  // The mini window is also the connection's context, so the connection ends with it; app is
  // captured by reference and must outlive it.
  QObject::connect(mini, &WebWindow::closed, mini, [&app] {
    if (!tray_shown(app)) show_main_window(app);
  });
}

}  // namespace

std::optional<std::string> create_mini_player(App& app) {
  platform::TaskRuntime& loop = app.tasks();
  bool already_open = false;
  if (auto failure = loop.run_on_event_loop([&]() -> std::optional<std::string> {
        if (WebWindow* mini = app.window(kMiniWindow)) {
          already_open = true;
          mini->focus();
        }
        return std::nullopt;
      })) {
    return failure;
  }
  // The flag was set on the event loop, whose step has finished by now. An open mini player is
  // only focused: the main window stays as it is and no state is requested.
  if (already_open) return std::nullopt;
  if (auto failure = loop.run_on_event_loop([&] {
        std::optional<std::string> created = app.create_window(mini_player_window());
        if (!created) bring_back_main_without_tray(app);
        return created;
      })) {
    return failure;
  }
  // Hiding comes after creation, so a failed creation leaves the main window on screen.
  if (auto failure = loop.run_on_event_loop([&]() -> std::optional<std::string> {
        if (WebWindow* main = app.window(kMainWindow)) main->hide();
        return std::nullopt;
      })) {
    return failure;
  }
  return loop.run_on_event_loop([&]() -> std::optional<std::string> {
    request_radio_state(app);
    return std::nullopt;
  });
}

std::optional<std::string> close_mini_player(App& app) {
  platform::TaskRuntime& loop = app.tasks();
  if (auto failure = loop.run_on_event_loop([&]() -> std::optional<std::string> {
        // With no mini player open this step still succeeds, and the call just brings the main
        // window forward.
        if (WebWindow* mini = app.window(kMiniWindow)) mini->close();
        return std::nullopt;
      })) {
    return failure;
  }
  if (auto failure = loop.run_on_event_loop([&]() -> std::optional<std::string> {
        if (WebWindow* main = app.window(kMainWindow)) main->show();
        return std::nullopt;
      })) {
    return failure;
  }
  return loop.run_on_event_loop([&]() -> std::optional<std::string> {
    if (WebWindow* main = app.window(kMainWindow)) main->focus();
    return std::nullopt;
  });
}

void install_main_close_handler(App& app, WebWindow& main) {
  main.set_close_request_handler([&app](WebWindow&) {
    WebWindow* window = app.window(kMainWindow);
    if (window == nullptr) return;
    if (tray_shown(app)) {
      window->hide();
    } else {
      // Without a tray icon a hidden window would leave the user no way back, so it is minimised.
      window->showMinimized();
    }
  });
}

void install_quit_shortcut(App& app, WebWindow& main) {
  // The main window owns the shortcut, which by Qt's default fires only while that window is
  // active.
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &main);
  QObject::connect(quit, &QShortcut::activated, &main, [&app] { app.exit(0); });
}

void show_main_window(const App& app) {
  if (WebWindow* main = app.window(kMainWindow)) {
    main->show();
    main->focus();
  }
}
