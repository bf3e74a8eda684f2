// The desktop's media controls: media keys, the sound menu, tools such as playerctl (MPRIS on
// Linux, the System Media Transport Controls on Windows). One player, described by its state and
// driven through its commands.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform {

struct MediaState {
  enum class Status { Stopped, Paused, Playing };
  Status status = Status::Stopped;
  QString title;
  QString artist;
  QString art_url;
  double volume = 1.0;  // 0 to 1; 0 while muted
  // Changes with every new song, so that the desktop can tell songs apart.
  unsigned track_number = 0;

  // The last minutes of the stream that the player keeps, in ms since the epoch as they went out
  // live: from the oldest kept second, through what is heard, to the live edge (now), in that
  // order.
  struct Kept {
    std::int64_t from_ms = 0;
    std::int64_t heard_ms = 0;
    std::int64_t live_ms = 0;
    bool operator==(const Kept&) const = default;
  };
  // The player keeps the stream and moves within what it keeps; `kept` is none until it has some.
  bool can_seek = false;
  std::optional<Kept> kept;
  // Changes whenever what is heard jumps rather than moving on with playback.
  unsigned seek_number = 0;

  // What is heard, from the oldest kept second; 0 with nothing kept.
  std::int64_t position_us() const { return kept ? (kept->heard_ms - kept->from_ms) * 1000 : 0; }
  // From the oldest kept second to the live edge; none with nothing kept.
  std::optional<std::int64_t> length_us() const {
    if (!kept) return std::nullopt;
    return (kept->live_ms - kept->from_ms) * 1000;
  }

  bool operator==(const MediaState&) const = default;
};

struct MediaCommands {
  std::function<void()> raise;
  std::function<void()> quit;
  std::function<void()> play;
  std::function<void()> pause;
  std::function<void()> play_pause;
  std::function<void(double)> set_volume;
  // Within what is kept: by an offset (negative: back), or to a position from its start.
  std::function<void(std::int64_t offset_us)> seek_by;
  std::function<void(std::int64_t position_us)> set_position;
};

struct MediaIdentity {
  QString bus_suffix;     // names the player on the session bus: org.mpris.MediaPlayer2.<suffix>
  QString display_name;   // as the sound menu lists it
  QString desktop_entry;  // the desktop entry's file name, without ".desktop"
};

class MediaControls {
 public:
  virtual ~MediaControls() = default;
  // Tells the desktop what changed since the last update.
  virtual void update(const MediaState& state) = 0;
};

// Nothing where the system offers no media controls (no session bus, for one); the player works
// on without them. `window` is the window the controls belong to (Windows ties them to one).
std::unique_ptr<MediaControls> make_media_controls(QWidget& window, const MediaIdentity& identity,
                                                   MediaCommands commands);

}  // namespace platform
