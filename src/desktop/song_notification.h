// The desktop notification of a new song on air.
#pragma once

#include <string>

#include "platform/framework/app.h"

// Shows the song (its title, its artist, the station's art when it loads) unless the main window
// is the active window: the user is looking at it then. Event-loop thread.
void show_song_notification(platform::App& app, const std::string& title, const std::string& artist,
                            const std::string& art_url);
