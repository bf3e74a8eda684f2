#include "window_pair/app_windows.h"

#include <QKeySequence>
#include <QShortcut>
#include <functional>
#include <initializer_list>

#include "platform/desktop_integration/tray_icon.h"
#include "platform/framework/quit.h"
#include "window_pair/relay.h"
#include "window_pair/station_names.h"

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
  const auto* tray = app.state<platform::TrayIcon>();
  return tray != nullptr && tray->in_notification_area();
}

// Without a tray the hidden main window could not be brought back once the window system closes
// the mini player (Alt+F4): it comes back then, as after the mini player's own buttons.
void bring_back_main_without_tray(App& app) {
  WebWindow* mini = app.window(kMiniWindow);
  if (mini == nullptr) return;
  QObject::connect(mini, &WebWindow::closed, mini, [&app] {
    if (!tray_shown(app)) show_main_window(app);
  });
}

using Step = std::function<std::optional<std::string>()>;

// A step that does `action` to the window `label` when it exists, and cannot fail.
Step with_window(const App& app, const QString& label, std::function<void(WebWindow&)> action) {
  return [&app, label, action = std::move(action)] {
    if (WebWindow* window = app.window(label)) action(*window);
    return std::optional<std::string>();
  };
}

// Each step in its own turn of the event loop, in order; the answer is the failure of the first
// step that failed, or nothing. The steps before it stay done.
std::optional<std::string> run_steps(platform::TaskRuntime& loop,
                                     std::initializer_list<Step> steps) {
  for (const Step& each : steps) {
    if (auto failure = loop.run_on_event_loop(each)) return failure;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> create_mini_player(App& app) {
  bool already_open = false;
  const Step focus_open_mini = with_window(app, kMiniWindow, [&already_open](WebWindow& mini) {
    already_open = true;
    mini.focus();
  });
  if (auto failure = run_steps(app.tasks(), {focus_open_mini})) return failure;
  if (already_open) return std::nullopt;

  const Step create_mini = [&app] {
    std::optional<std::string> failure = app.create_window(mini_player_window());
    if (!failure) bring_back_main_without_tray(app);
    return failure;
  };
  const Step ask_for_state = [&app] {
    request_radio_state(app);
    return std::optional<std::string>();
  };
  return run_steps(
      app.tasks(),
      {create_mini, with_window(app, kMainWindow, [](WebWindow& main) { main.hide(); }),
       ask_for_state});
}

std::optional<std::string> close_mini_player(App& app) {
  return run_steps(app.tasks(),
                   {with_window(app, kMiniWindow, [](WebWindow& mini) { mini.close(); }),
                    with_window(app, kMainWindow, [](WebWindow& main) { main.show(); }),
                    with_window(app, kMainWindow, [](WebWindow& main) { main.focus(); })});
}

void install_main_close_handler(App& app, WebWindow& main) {
  main.set_close_request_handler([&app](WebWindow&) {
    WebWindow* window = app.window(kMainWindow);
    if (window == nullptr) return;
    if (tray_shown(app)) {
      window->hide();
    } else {
      window->showMinimized();
    }
  });
}

void install_quit_shortcut(App& app, WebWindow& main) {
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &main);
  QObject::connect(quit, &QShortcut::activated, &main,
                   [&app] { quit_player(app, QuitCause::Shortcut); });
}

void show_main_window(const App& app) {
  if (WebWindow* main = app.window(kMainWindow)) {
    main->show();
    main->focus();
  }
}
