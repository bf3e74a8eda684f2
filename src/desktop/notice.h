// A desktop notification of the player's own, such as an alarm's.
#pragma once

#include <string>

#include "platform/framework/app.h"

// Shows `title` and `body` whatever window is active: unlike a song's, such a notice is news
// even to a user looking at the player. Event-loop thread.
void show_notice(platform::App& app, const std::string& title, const std::string& body);
