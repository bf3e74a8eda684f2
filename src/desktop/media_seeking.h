// Seeking from the desktop's media controls within the stream's kept window: where the player is
// in it, read from the main window's snapshots, and the relayed commands that move it.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/desktop_integration/media_controls.h"

// Sets `state`'s can_seek and kept from the snapshot's timeShift member; without one, or while it
// is not active, nothing is kept.
void read_time_shift(const nlohmann::json& snapshot, platform::MediaState& state);

// Whether what is heard in `after` is more than a moment away from where playing on from
// `before` (or staying put, while not playing) would have brought it: a seek, a Go Live, a gap
// crossed. Only while something is kept in both.
bool position_jumped(const platform::MediaState& before, const platform::MediaState& after);

// The relayed command that moves what is heard by `offset_us` (negative: back); none while the
// player cannot seek.
std::optional<std::string> seek_by_command(const platform::MediaState& state,
                                           std::int64_t offset_us);

// The relayed command that plays from `position_us` after the oldest kept second; none while
// nothing is kept or when the position lies outside what is kept.
std::optional<std::string> set_position_command(const platform::MediaState& state,
                                                std::int64_t position_us);
