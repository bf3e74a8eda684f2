/*
 * Puts the player in the tray and turns menu choices and clicks into window and quit actions. The
 * app's state holds the icon, and hiding it or changing its tooltip looks it up there, so both do
 * nothing until build_tray has succeeded. Menu choices arrive as the item ids given when the menu
 * was built.
 */
#include "desktop/tray.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "platform/desktop_integration/notifications.h"
#include "platform/framework/quit.h"
#include "platform/text/qt_text.h"
#include "window_pair/app_windows.h"
#include "window_pair/station_names.h"

std::optional<std::string> build_tray(platform::App& app) {
  try {
    // The icon is registered only once fully constructed: if its constructor throws, the app holds
    // no icon and the caller gets the error text.
    app.manage(std::make_shared<platform::TrayIcon>(
        QApplication::windowIcon(), station_title(),
        std::vector<platform::TrayMenuItem>{{"show", QStringLiteral("Show ") + station_name()},
                                            {"mini", QStringLiteral("Mini Player")},
                                            {"quit", QStringLiteral("Quit")}},
        [&app](const std::string& item_id) { handle_tray_menu(app, item_id); },
        [&app](const platform::TrayPointerEvent& event) { handle_tray_icon(app, event); }));
  } catch (const std::exception& error) {
    return error.what();
  }
  return std::nullopt;
}

void hide_tray(platform::App& app) {
  if (auto* tray = app.state<platform::TrayIcon>()) tray->hide();
}

void set_tray_tooltip(platform::App& app, const std::string& text) {
  auto* tray = app.state<platform::TrayIcon>();
  if (tray == nullptr) return;
  tray->set_tooltip(text.empty() ? station_title()
                                 : platform::notification_text(platform::to_qstring(text)));
}

// The ids must match those in build_tray; an id not listed here is ignored without an error.
void handle_tray_menu(platform::App& app, const std::string& item_id) {
  if (item_id == "show") {
    show_main_window(app);
  } else if (item_id == "mini") {
    // The answer is dropped: nothing is shown to the user.
    app.tasks().spawn(platform::TaskQueue::Window, [&app] { create_mini_player(app); });
  } else if (item_id == "quit") {
    quit_player(app, QuitCause::Tray);
  }
}

// Only a double click acts; other pointer events do nothing here.
void handle_tray_icon(const platform::App& app, const platform::TrayPointerEvent& event) {
  if (event.kind == platform::TrayPointerEvent::Kind::DoubleClick) show_main_window(app);
}
