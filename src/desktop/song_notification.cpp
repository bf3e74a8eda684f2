#include "desktop/song_notification.h"

#include <atomic>
#include <memory>
#include <utility>

#include "desktop/cover_picture.h"
#include "net/address_rule.h"
#include "net/fetch.h"
#include "platform/desktop_integration/notifications.h"
#include "platform/text/qt_text.h"
#include "platform/windowing/web_window.h"
#include "window_pair/app_windows.h"

namespace {

// A cover is a picture of a few hundred kilobytes at most; one that trickles in or never ends
// must not hold a connection, or the song's notification, for longer than this.
constexpr std::size_t kMaxCoverBytes = std::size_t{2} * 1024 * 1024;
constexpr std::chrono::seconds kCoverTime{10};

// The latest song's notification; a newer song ends the download of an older one's cover, so
// that one download runs at a time and no older song is shown after a newer one.
struct SongNotifications {
  unsigned long long latest = 0;
  std::shared_ptr<std::atomic<bool>> cancel_cover;
};

SongNotifications& song_notifications(platform::App& app) {
  if (auto* held = app.state<SongNotifications>()) return *held;
  auto made = std::make_shared<SongNotifications>();
  app.manage(made);
  return *made;
}

void fetch_cover_then_deliver(platform::App& app, unsigned long long song,
                              const std::string& address, platform::Notification notification,
                              std::shared_ptr<std::atomic<bool>> cancel) {
  app.tasks().spawn(platform::TaskQueue::Network, [&app, song, address, notification,
                                                   cancel = std::move(cancel)] {
    const BodyOutcome cover =
        fetch_body(address, {.max_bytes = kMaxCoverBytes,
                             .call_time = kCoverTime,
                             .addresses = station_address_rule(),
                             .allows = [](const std::string& url) { return picture_allowed(url); },
                             .cancel = cancel.get()});
    app.tasks().post([&app, song, cover, notification]() mutable {
      if (song_notifications(app).latest != song) return;  // a newer song took its place
      if (cover.ok)
        notification.image = platform::notification_picture(QByteArray::fromStdString(cover.body));
      platform::deliver_notification(app, notification);
    });
  });
}

}  // namespace

void show_song_notification(platform::App& app, const std::string& title, const std::string& artist,
                            const std::string& art_url) {
  SongNotifications& songs = song_notifications(app);
  const unsigned long long song = ++songs.latest;
  if (songs.cancel_cover) songs.cancel_cover->store(true);
  songs.cancel_cover.reset();

  const platform::WebWindow* main = app.window(kMainWindow);
  if (main != nullptr && main->isVisible() && !main->isMinimized() && main->isActiveWindow()) {
    return;
  }
  platform::Notification notification{platform::notification_text(platform::to_qstring(title)),
                                      platform::notification_text(platform::to_qstring(artist)),
                                      {}};
  if (!picture_allowed(art_url)) {
    platform::deliver_notification(app, notification);
  } else if (art_url.starts_with("data:")) {
    notification.image =
        platform::notification_picture_of_data_address(QByteArray::fromStdString(art_url));
    platform::deliver_notification(app, notification);
  } else {
    songs.cancel_cover = std::make_shared<std::atomic<bool>>(false);
    fetch_cover_then_deliver(app, song, art_url, std::move(notification), songs.cancel_cover);
  }
}
