#include "desktop/media_seeking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "bridge_protocol.h"

using platform::MediaState;

namespace {

// The page rounds its times to whole seconds: steady playback can seem to move a second more or
// less than the clock between two snapshots, never more.
constexpr std::int64_t kJumpUs = 2'000'000;

std::optional<std::int64_t> time_ms(const nlohmann::json& object, std::string_view key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double ms = found->get<double>();
  if (!std::isfinite(ms)) return std::nullopt;
  return std::llround(ms);
}

}  // namespace

void read_time_shift(const nlohmann::json& snapshot, MediaState& state) {
  state.can_seek = false;
  state.kept.reset();
  const auto time_shift = snapshot.find(bridge::snapshot::kTimeShift);
  if (time_shift == snapshot.end() || !time_shift->is_object()) return;
  const auto active = time_shift->find(bridge::snapshot::kTimeShiftActive);
  if (active == time_shift->end() || !active->is_boolean() || !active->get<bool>()) return;
  state.can_seek = true;
  const auto from = time_ms(*time_shift, bridge::snapshot::kTimeShiftKeptFrom);
  const auto heard = time_ms(*time_shift, bridge::snapshot::kTimeShiftHeardAt);
  const auto live = time_ms(*time_shift, bridge::snapshot::kTimeShiftLiveAt);
  if (!from || !heard || !live) return;
  // Each is rounded on its own: keep them in order, so that the position lies within the length.
  const std::int64_t live_ms = std::max(*live, *from);
  state.kept = MediaState::Kept{*from, std::clamp(*heard, *from, live_ms), live_ms};
}

bool position_jumped(const MediaState& before, const MediaState& after) {
  if (!before.kept || !after.kept) return false;
  // The live edge is the page's clock when it published.
  const std::int64_t elapsed_us = before.status == MediaState::Status::Playing
                                      ? (after.kept->live_ms - before.kept->live_ms) * 1000
                                      : 0;
  return std::llabs(after.position_us() - (before.position_us() + elapsed_us)) > kJumpUs;
}

std::optional<std::string> seek_by_command(const MediaState& state, std::int64_t offset_us) {
  if (!state.can_seek) return std::nullopt;
  return std::string(bridge::relay::kSeekBy) +
         nlohmann::json(static_cast<double>(offset_us) / 1e6).dump();
}

std::optional<std::string> set_position_command(const MediaState& state, std::int64_t position_us) {
  // Something is kept only while the player can seek.
  const std::optional<std::int64_t> length_us = state.length_us();
  if (!length_us || position_us < 0 || position_us > *length_us) {
    return std::nullopt;
  }
  return std::string(bridge::relay::kSeekTo) +
         std::to_string(state.kept->from_ms + position_us / 1000);
}
