/*
 * Announces a song through the system's notifications unless the user is already looking at the
 * main window.
 */
#include "song_notification.h"

#include "platform/notifications.h"
#include "platform/qt_text.h"
#include "platform/web_window.h"
#include "player_windows.h"

void show_song_notification(platform::App& app, const std::string& title, const std::string& artist,
                            const std::string& art_url) {
  const platform::WebWindow* main = app.window(kMainWindow);
  // A main window hidden behind the mini player fails this test, so songs are announced then.
  if (main != nullptr && main->isVisible() && !main->isMinimized() && main->isActiveWindow()) {
    return;
  }
  platform::show_notification(app, platform::to_qstring(title), platform::to_qstring(artist),
                              QUrl(platform::to_qstring(art_url)));
}
