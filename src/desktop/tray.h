// The tray icon and its menu: show the main window, open the mini player, quit.
#pragma once

#include <optional>
#include <string>

#include "platform/desktop_integration/tray_icon.h"
#include "platform/framework/app.h"

// Builds the icon with its menu and handlers; the application owns it. The error text when a
// part of it cannot be made.
std::optional<std::string> build_tray(platform::App& app);

// Takes the icon off the panel, as the first step of the program's end.
void hide_tray(platform::App& app);

// The icon's tooltip says `text` (the document's own words); empty gives back the station's
// title.
void set_tray_tooltip(platform::App& app, const std::string& text);

void handle_tray_menu(platform::App& app, const std::string& item_id);
void handle_tray_icon(const platform::App& app, const platform::TrayPointerEvent& event);
