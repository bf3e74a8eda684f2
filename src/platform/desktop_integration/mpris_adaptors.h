// The two MPRIS interfaces on the session bus, over one player object.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

#include "platform/desktop_integration/media_controls.h"

namespace platform {

// The object at /org/mpris/MediaPlayer2 that both interfaces read and call.
class MprisPlayer : public QObject {
 public:
  // Until the first set_state() the state is the default one: stopped, full volume, nothing kept.
  MprisPlayer(MediaIdentity identity, MediaCommands commands)
      : identity_(std::move(identity)), commands_(std::move(commands)) {}

  const MediaIdentity& identity() const { return identity_; }
  // The adaptors call these without testing them, and an empty std::function throws
  // std::bad_function_call, so every command must be filled in before the object is exported.
  const MediaCommands& commands() const { return commands_; }
  const MediaState& state() const { return state_; }
  // Only stores the state and announces nothing; MprisControls::update() works out the differences
  // and sends the signals.
  void set_state(const MediaState& state) { state_ = state; }

 private:
  MediaIdentity identity_;
  MediaCommands commands_;
  MediaState state_;
};

class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(bool CanQuit READ can_quit)
  Q_PROPERTY(bool CanRaise READ can_raise)
  Q_PROPERTY(bool CanSetFullscreen READ can_set_fullscreen)
  Q_PROPERTY(bool Fullscreen READ fullscreen)
  Q_PROPERTY(bool HasTrackList READ has_track_list)
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(QString DesktopEntry READ desktop_entry)
  Q_PROPERTY(QStringList SupportedUriSchemes READ supported_uri_schemes)
  Q_PROPERTY(QStringList SupportedMimeTypes READ supported_mime_types)

 public:
  // The player is parent as well as data source: it deletes the adaptor with itself, so player_
  // stays valid for the adaptor's whole life.
  explicit MprisRootAdaptor(MprisPlayer* player) : QDBusAbstractAdaptor(player), player_(player) {}

  bool can_quit() const { return true; }
  bool can_raise() const { return true; }
  bool can_set_fullscreen() const { return false; }
  bool fullscreen() const { return false; }
  bool has_track_list() const { return false; }
  QString identity() const { return player_->identity().display_name; }
  QString desktop_entry() const { return player_->identity().desktop_entry; }
  QStringList supported_uri_schemes() const { return {}; }
  QStringList supported_mime_types() const { return {}; }

 public slots:  // NOLINT: the D-Bus methods
  void Raise() { player_->commands().raise(); }
  void Quit() { player_->commands().quit(); }

 private:
  MprisPlayer* player_;
};

// Reads and requests take separate paths here. Getters answer from the state last stored in the
// player, while methods and volume writes only call a command; their effect shows on the bus once
// a later update() brings the new state.
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playback_status)
  Q_PROPERTY(double Rate READ rate)
  Q_PROPERTY(double MinimumRate READ rate)
  Q_PROPERTY(double MaximumRate READ rate)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(double Volume READ volume WRITE set_volume)
  Q_PROPERTY(qlonglong Position READ position)
  Q_PROPERTY(bool CanGoNext READ no)
  Q_PROPERTY(bool CanGoPrevious READ no)
  Q_PROPERTY(bool CanPlay READ yes)
  Q_PROPERTY(bool CanPause READ yes)
  Q_PROPERTY(bool CanSeek READ can_seek)
  Q_PROPERTY(bool CanControl READ yes)

 public:
  explicit MprisPlayerAdaptor(MprisPlayer* player)
      : QDBusAbstractAdaptor(player), player_(player) {}

  QString playback_status() const;
  // Serves Rate, MinimumRate and MaximumRate alike: equal limits tell the desktop that the speed
  // is fixed.
  double rate() const { return 1.0; }
  QVariantMap metadata() const;
  double volume() const { return player_->state().volume; }
  // Does not touch the stored state, so Volume reads as before until the next update().
  void set_volume(double volume) { player_->commands().set_volume(volume); }
  // Within the kept window; while nothing is kept, a live stream has no position.
  qlonglong position() const { return player_->state().position_us(); }
  bool can_seek() const { return player_->state().can_seek; }
  // One constant getter shared by the capabilities that hold in every state: CanPlay, CanPause and
  // CanControl.
  bool yes() const { return true; }
  bool no() const { return false; }

 public slots:  // NOLINT: the D-Bus methods
  void Play() { player_->commands().play(); }
  void Pause() { player_->commands().pause(); }
  void PlayPause() { player_->commands().play_pause(); }
  // Stop runs the same command as Pause; MediaCommands has no separate one for it.
  void Stop() { player_->commands().pause(); }
  // Next and Previous belong to the interface and so must exist, but do nothing, in line with
  // CanGoNext and CanGoPrevious being false.
  void Next() {}
  void Previous() {}
  // The offset is in microseconds and may be negative: -10,000,000 asks for ten seconds back.
  void Seek(qlonglong offset) { player_->commands().seek_by(offset); }
  void SetPosition(const QDBusObjectPath& track, qlonglong position);
  // Does nothing, which matches the empty SupportedUriSchemes of the root interface.
  void OpenUri(const QString& /*uri*/) {}

 signals:
  // Declared so that the interface's description on the bus lists it; MprisControls::update()
  // builds and sends the message itself instead of emitting this.
  void Seeked(qlonglong position);

 private:
  MprisPlayer* player_;
};

}  // namespace platform
