// The player as the desktop's media controls see it: its state read from the main window's
// relayed snapshots, its commands sent to the main window the way the mini player sends them.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop_integration/media_controls.h"
#include "platform/framework/app.h"

struct MediaSession {
  std::unique_ptr<platform::MediaControls> controls;
  platform::MediaState state;
};

// The state after the main window's snapshot `json`; a snapshot that cannot be read leaves
// `previous` as it is. Members the snapshot has beyond those read are allowed.
platform::MediaState media_state_from_snapshot(const std::string& json,
                                               const platform::MediaState& previous);

// Registers the player with the desktop, when the desktop offers media controls.
void start_media_session(platform::App& app);

// Called with every snapshot that the main window relays.
void media_session_saw_snapshot(const platform::App& app, const std::string& json);

// The relayed command that sets the main window's volume to `volume` (0 to 1).
std::string set_volume_command(double volume);
