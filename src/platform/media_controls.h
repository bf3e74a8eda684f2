// The desktop's media controls: media keys, the sound menu, tools such as playerctl (MPRIS on
// Linux, the System Media Transport Controls on Windows). One player, described by its state and
// driven through its commands.
#pragma once

#include <QString>
#include <functional>
#include <memory>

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

  bool operator==(const MediaState&) const = default;
};

struct MediaCommands {
  std::function<void()> raise;
  std::function<void()> quit;
  std::function<void()> play;
  std::function<void()> pause;
  std::function<void()> play_pause;
  std::function<void(double)> set_volume;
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
