// The notification-area icon with its flat menu.
#pragma once

#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct TrayMenuItem {
  std::string id;
  QString label;
};

struct TrayPointerEvent {
  enum class Kind { Click, DoubleClick };
  Kind kind;
  Qt::MouseButton button;
};

class TrayIcon : public QObject {
 public:
  using MenuHandler = std::function<void(const std::string& item_id)>;
  using PointerHandler = std::function<void(const TrayPointerEvent&)>;

  // Shown at once. A desktop without a notification area simply shows nothing. Throws when the
  // image is missing.
  TrayIcon(const QIcon& image, const QString& tooltip, const std::vector<TrayMenuItem>& items,
           MenuHandler on_menu, PointerHandler on_pointer);

  // Takes the icon off the panel at once, before the rest of the program has ended.
  void hide() { icon_.hide(); }
  // Whether the icon can be seen now: a desktop may have no notification area, or gain or lose
  // one while the program runs.
  bool in_notification_area() const;

  void set_tooltip(const QString& text) { icon_.setToolTip(text); }

  // A message balloon from the icon (the desktop notification where the system has no other).
  void show_message(const QString& title, const QString& body, const QImage& image);

 private:
  void on_activated(QSystemTrayIcon::ActivationReason reason);

  QMenu menu_;
  QSystemTrayIcon icon_;
  QTimer left_click_menu_;  // the menu waits out a possible second click
  MenuHandler on_menu_;
  PointerHandler on_pointer_;
};

}  // namespace platform
