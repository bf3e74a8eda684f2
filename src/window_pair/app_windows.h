// The player's own two windows: the main window's close handling and the mini-player window.
#pragma once

#include <optional>
#include <string>

#include "bridge_protocol.h"
#include "platform/framework/app.h"
#include "platform/text/qt_text.h"
#include "platform/windowing/web_window.h"

inline const QString kMainWindow = platform::to_qstring(bridge::window::kMain);
inline const QString kMiniWindow = platform::to_qstring(bridge::window::kMini);

// Tasks: each window step is carried out on the event-loop thread; the answer is the failure
// text of the first step that failed, or nothing. Steps already done stay done.
std::optional<std::string> create_mini_player(platform::App& app);
std::optional<std::string> close_mini_player(platform::App& app);

// A request to close the main window hides it; the program lives on in the tray. Where the
// desktop has no notification area the window is minimised instead, since a hidden window could
// not be brought back.
void install_main_close_handler(platform::App& app, platform::WebWindow& main);

// Ctrl+Q in the main window ends the program, so that it can be left without the tray's menu.
void install_quit_shortcut(platform::App& app, platform::WebWindow& main);

// Shows the main window, then focuses it, when it exists (event-loop thread). It is not restored
// from minimised.
void show_main_window(const platform::App& app);
