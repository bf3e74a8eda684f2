// The cross-window relay: each command re-emits its text, unchanged, as an event to every window.
#pragma once

#include <string>

#include "platform/app.h"

void relay_radio_state(const platform::App& app, const std::string& json);
void relay_freq_data(const platform::App& app, const std::string& json);
void relay_radio_command(const platform::App& app, const std::string& cmd);
// Asks the main window's document for its player state (payload null).
void request_radio_state(const platform::App& app);

// The event payload that carries a text: the text as a JSON string.
std::string text_payload(const std::string& text);
