// Media controls on Linux desktops: an MPRIS player on the session bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "platform/desktop_integration/media_controls.h"
#include "platform/desktop_integration/mpris_adaptors.h"

namespace platform {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

QString status_text(MediaState::Status status) {
  switch (status) {
    case MediaState::Status::Playing:
      return QStringLiteral("Playing");
    case MediaState::Status::Paused:
      return QStringLiteral("Paused");
    // Leaves the switch for the final return, which also answers for a value outside the enum.
    case MediaState::Status::Stopped:
      break;
  }
  return QStringLiteral("Stopped");
}

// A suffix "radio" with track number 3 gives /org/mpris/MediaPlayer2/radio/track/3. D-Bus paths
// allow only letters, digits and underscores between slashes, so the suffix must keep to those.
// SetPosition() compares against this id to spot requests for an earlier song.
QString track_id(const MediaState& state, const QString& bus_suffix) {
  return QStringLiteral("/org/mpris/MediaPlayer2/%1/track/%2")
      .arg(bus_suffix)
      .arg(state.track_number);
}

QVariantMap metadata_of(const MediaState& state, const QString& bus_suffix) {
  QVariantMap metadata;
  metadata.insert(QStringLiteral("mpris:trackid"),
                  QVariant::fromValue(QDBusObjectPath(track_id(state, bus_suffix))));
  if (!state.title.isEmpty()) metadata.insert(QStringLiteral("xesam:title"), state.title);
  if (!state.artist.isEmpty()) {
    // MPRIS defines the artist as a list of strings, so even a single name is wrapped in one.
    metadata.insert(QStringLiteral("xesam:artist"), QStringList{state.artist});
  }
  if (!state.art_url.isEmpty()) metadata.insert(QStringLiteral("mpris:artUrl"), state.art_url);
  if (const auto length = state.length_us()) {
    // In microseconds: a window kept from 1,000 ms to 61,000 ms gives 60,000,000. The cast picks
    // the type Qt sends as a 64-bit D-Bus integer, which std::int64_t need not be.
    metadata.insert(QStringLiteral("mpris:length"), qlonglong(*length));
  }
  return metadata;
}

class MprisControls : public MediaControls {
 public:
  MprisControls(QDBusConnection bus, const MediaIdentity& identity, MediaCommands commands)
      : bus_(std::move(bus)), player_(identity, std::move(commands)) {
    // The adaptors become children of player_, which deletes them, so no pointer is kept here.
    // They must exist before publish() exports them with the object.
    new MprisRootAdaptor(&player_);
    new MprisPlayerAdaptor(&player_);
  }
  ~MprisControls() override {
    // The name goes first, so that clients see the player leave before its object does. Both are
    // withdrawn while player_ is still alive, as members are destroyed after this body.
    bus_.unregisterService(service_);
    bus_.unregisterObject(kObjectPath);
  }

  bool publish() {
    // The object goes up before the name, so a client that reacts to the new name finds something
    // to talk to.
    if (!bus_.registerObject(kObjectPath, &player_, QDBusConnection::ExportAdaptors)) {
      return false;
    }
    // A second player of the same name (another user's copy on a shared bus) takes the
    // instance suffix the MPRIS specification gives for that.
    const QString base = QStringLiteral("org.mpris.MediaPlayer2.") + player_.identity().bus_suffix;
    for (const QString& name :
         {base, base + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())}) {
      if (bus_.registerService(name)) {
        service_ = name;
        return true;
      }
    }
    // Neither name could be had, so the object is withdrawn again and the caller drops the
    // controls.
    bus_.unregisterObject(kObjectPath);
    return false;
  }

  void update(const MediaState& state) override {
    // This has to be a copy: state() returns a reference to what set_state() overwrites below, and
    // every comparison after that needs the old values.
    const MediaState before = player_.state();
    if (state == before) return;
    // Stored before any signal goes out, so that a client reading a property in response gets the
    // new value.
    player_.set_state(state);
    QVariantMap changed;
    if (state.status != before.status) {
      changed.insert(QStringLiteral("PlaybackStatus"), status_text(state.status));
    }
    if (state.volume != before.volume) changed.insert(QStringLiteral("Volume"), state.volume);
    if (state.can_seek != before.can_seek)
      changed.insert(QStringLiteral("CanSeek"), state.can_seek);
    const QString suffix = player_.identity().bus_suffix;
    const QVariantMap metadata = metadata_of(state, suffix);
    // The map is compared and sent as a whole. A change in the kept window's length alters
    // mpris:length and so sends title, artist and picture again too.
    if (metadata != metadata_of(before, suffix)) {
      changed.insert(QStringLiteral("Metadata"), metadata);
    }
    if (!changed.isEmpty()) {
      QDBusMessage signal =
          QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("PropertiesChanged"));
      // The empty list is for properties invalidated without a value; here each changed property
      // travels with its new one.
      signal << kPlayerInterface << changed << QStringList();
      bus_.send(signal);
    }
    // Position changes announce no PropertiesChanged: the desktop reckons it on from the
    // status, and hears of a jump only.
    if (state.seek_number != before.seek_number) {
      QDBusMessage signal =
          QDBusMessage::createSignal(kObjectPath, kPlayerInterface, QStringLiteral("Seeked"));
      // Counted from the oldest kept second: with from_ms 1,000 and heard_ms 31,000 this sends
      // 30,000,000 microseconds.
      signal << qlonglong(state.position_us());
      bus_.send(signal);
    }
  }

 private:
  QDBusConnection bus_;
  MprisPlayer player_;
  QString service_;
};

}  // namespace

QString MprisPlayerAdaptor::playback_status() const { return status_text(player_->state().status); }

QVariantMap MprisPlayerAdaptor::metadata() const {
  return metadata_of(player_->state(), player_->identity().bus_suffix);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& track, qlonglong position) {
  // A request made for an earlier song is stale: the desktop asks to ignore it.
  if (track.path() != track_id(player_->state(), player_->identity().bus_suffix)) return;
  player_->commands().set_position(position);
}

std::unique_ptr<MediaControls> make_media_controls(QWidget& /*window*/,
                                                   const MediaIdentity& identity,
                                                   MediaCommands commands) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  auto controls = std::make_unique<MprisControls>(bus, identity, std::move(commands));
  // Returning here destroys the controls, and the caller gets the null pointer that stands for no
  // media controls.
  if (!controls->publish()) return nullptr;
  return controls;
}

}  // namespace platform
