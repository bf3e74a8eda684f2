// The cross-window relay: each command re-emits its text, unchanged, as an event to every window.
// `sender` is the label of the window that sent it (empty when the host asks), so that a window
// can leave alone what it sent itself.
#pragma once

#include <string>

#include "platform/framework/app.h"

void relay_radio_state(const platform::App& app, const std::string& json, const QString& sender);
void relay_freq_data(const platform::App& app, const std::string& json, const QString& sender);
void relay_radio_command(const platform::App& app, const std::string& cmd, const QString& sender);
// Asks the main window's document for its player state (payload null).
void request_radio_state(const platform::App& app, const QString& sender = {});

// The event payload that carries a text: the text as a JSON string.
std::string text_payload(const std::string& text);
