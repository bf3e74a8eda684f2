/*
 * Turns the page's relayed snapshots into the state the desktop's media controls show, and presses
 * on those controls into relayed commands. Each snapshot is folded into the previous state, stored
 * in the MediaSession that the app holds, then passed to the controls. The callbacks read that
 * stored state but never change it: a press shows its effect only when a later snapshot reports
 * it. Snapshots that arrive before start_media_session has registered a session are dropped.
 */
#include "desktop/media_session.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bridge_protocol.h"
#include "desktop/cover_picture.h"
#include "desktop/media_seeking.h"
#include "platform/framework/quit.h"
#include "platform/text/clean_text.h"
#include "platform/text/qt_text.h"
#include "platform/windowing/web_window.h"
#include "window_pair/app_windows.h"
#include "window_pair/relay.h"

using platform::MediaState;

namespace {

// The command the mini player sends too; play and pause are made of it from the known state.
const std::string kTogglePlay(bridge::relay::kTogglePlay);

// The type is tested before get, which throws on a mismatch; a missing or mistyped member reads as
// false.
bool flag(const nlohmann::json& object, std::string_view key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

QString text(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string()
             ? QString::fromStdString(found->get<std::string>())
             : QString();
}

}  // namespace

// Works on a copy of `previous`, so a volume or song that the snapshot leaves out keeps its last
// value.
MediaState media_state_from_snapshot(const std::string& json, const MediaState& previous) {
  const nlohmann::json snapshot = parse_page_json(json);
  if (!snapshot.is_object()) return previous;
  MediaState state = previous;
  // A requested start counts as playing: pressing pause then stops it, as in the window.
  const bool playing = flag(snapshot, bridge::snapshot::kIsPlaying) ||
                       flag(snapshot, bridge::snapshot::kIsLoading) ||
                       flag(snapshot, bridge::snapshot::kIsBuffering);
  if (playing) {
    state.status = MediaState::Status::Playing;
  } else if (previous.status == MediaState::Status::Playing) {
    // Paused is reached only from Playing: a player that has not played yet keeps its initial
    // status instead of appearing paused.
    state.status = MediaState::Status::Paused;
  }
  const auto volume = snapshot.find(bridge::snapshot::kVolume);
  if (volume != snapshot.end() && volume->is_number()) {
    state.volume = std::clamp(volume->get<double>(), 0.0, 1.0);
  }
  // Must come after the volume is read, or the page's number would overwrite the zero: volume 0.8
  // while muted shows as 0.
  if (flag(snapshot, bridge::snapshot::kIsMuted)) state.volume = 0.0;

  const auto now_playing = snapshot.find(bridge::snapshot::kNowPlaying);
  if (now_playing != snapshot.end() && now_playing->is_object()) {
    state.title = text(*now_playing, "title");
    state.artist = text(*now_playing, "artist");
    // The desktop fetches the cover itself: only from where the page may load pictures.
    state.art_url = text(*now_playing, "artUrl");
    if (!picture_allowed(state.art_url.toStdString())) state.art_url.clear();
  } else if (now_playing != snapshot.end() && now_playing->is_null()) {
    // An explicit null means no song and clears it, whereas a missing member leaves the last song
    // standing.
    state.title.clear();
    state.artist.clear();
    state.art_url.clear();
  }
  // A new cover alone does not count as a new track; clearing the song does, since the title or
  // artist then differs.
  if (state.title != previous.title || state.artist != previous.artist) {
    state.track_number = previous.track_number + 1;
  }
  read_time_shift(snapshot, state);
  // Needs the new status and kept window already in `state`. If playing on should have reached 15
  // s, a position of 18 s is 3 s off, over the two-second tolerance, and counts as a seek; 16 s
  // does not.
  if (position_jumped(previous, state)) state.seek_number = previous.seek_number + 1;
  return state;
}

// A value out of range is clamped, so 1.5 is sent as 1.0. The JSON dump writes a decimal point
// whatever the locale.
std::string set_volume_command(double volume) {
  return std::string(bridge::relay::kSetVolume) +
         nlohmann::json(std::clamp(volume, 0.0, 1.0)).dump();
}

namespace {

// Commands from the desktop's media controls come from no window: every window hears them, and
// the main window obeys.
const QString kMediaControlsSender = QStringLiteral("media-controls");

void send_command(const platform::App& app, const std::string& command) {
  relay_radio_command(app, command, kMediaControlsSender);
}

// Sends the command made from the known state, if it makes one.
void send_for_state(const platform::App& app,
                    std::optional<std::string> (*command)(const MediaState&, std::int64_t),
                    std::int64_t value) {
  // Looked up at the press, so that an offset or position is judged against the latest snapshot's
  // kept window.
  const auto* session = app.state<MediaSession>();
  if (session == nullptr) return;
  if (const auto text = command(session->state, value)) send_command(app, *text);
}

}  // namespace

void start_media_session(platform::App& app) {
  auto session = std::make_shared<MediaSession>();
  // Asks for the session at each press rather than remembering a status, so the answer follows the
  // latest snapshot; without a session it is false.
  const auto is_playing = [&app] {
    const auto* current = app.state<MediaSession>();
    return current != nullptr && current->state.status == MediaState::Status::Playing;
  };
  platform::MediaCommands commands{
      .raise = [&app] { show_main_window(app); },
      .quit = [&app] { quit_player(app, QuitCause::Mpris); },
      .play =
          [&app, is_playing] {
            // The command is a toggle: sent while already playing, it would pause. A repeated play
            // is therefore dropped, and likewise a repeated pause below.
            if (!is_playing()) send_command(app, kTogglePlay);
          },
      .pause =
          [&app, is_playing] {
            if (is_playing()) send_command(app, kTogglePlay);
          },
      .play_pause = [&app] { send_command(app, kTogglePlay); },
      .set_volume = [&app](double volume) { send_command(app, set_volume_command(volume)); },
      .seek_by =
          [&app](std::int64_t offset_us) { send_for_state(app, seek_by_command, offset_us); },
      .set_position =
          [&app](std::int64_t position_us) {
            send_for_state(app, set_position_command, position_us);
          },
  };
  const platform::AppIdentity& identity = app.context().identity;
  platform::WebWindow* main = app.window(kMainWindow);
  // Returning here leaves no session registered, so later snapshots are ignored.
  if (main == nullptr) return;
  session->controls = platform::make_media_controls(
      *main,
      {QStringLiteral("velmirana"), platform::to_qstring(identity.product_name),
       platform::to_qstring(identity.identifier)},
      std::move(commands));
  app.manage(session);
}

void media_session_saw_snapshot(const platform::App& app, const std::string& json) {
  auto* session = app.state<MediaSession>();
  if (session == nullptr) return;
  // Stored before the controls are told, and also when there are none.
  session->state = media_state_from_snapshot(json, session->state);
  if (session->controls) session->controls->update(session->state);
}
