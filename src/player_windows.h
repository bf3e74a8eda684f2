// The main window's close handling and the mini-player window.
#pragma once

#include <optional>
#include <string>

#include "platform/app.h"
#include "platform/web_window.h"

inline const QString kMainWindow = QStringLiteral("main");
inline const QString kMiniWindow = QStringLiteral("mini");

// Tasks: each window step is carried out on the event-loop thread; the answer is the failure
// text of the first step that failed, or nothing. Steps already done stay done.
std::optional<std::string> create_mini_player(platform::App& app);
std::optional<std::string> close_mini_player(platform::App& app);

// A request to close the main window hides it; the program lives on in the tray.
void install_main_close_handler(platform::App& app, platform::WebWindow& main);

// Shows the main window, then focuses it, when it exists (event-loop thread). It is not restored
// from minimised.
void show_main_window(const platform::App& app);
