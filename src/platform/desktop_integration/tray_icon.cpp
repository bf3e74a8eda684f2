/*
 * Connects a system tray icon to two callbacks, one for menu choices and one for pointer presses.
 * Presses arrive in on_activated, which reports them and, for a left click, starts a timer that
 * opens the menu when it runs out. A double-click stops the timer, so the menu stays closed.
 */
#include "platform/desktop_integration/tray_icon.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <stdexcept>

namespace platform {

TrayIcon::TrayIcon(const QIcon& image, const QString& tooltip,
                   const std::vector<TrayMenuItem>& items, MenuHandler on_menu,
                   PointerHandler on_pointer)
    : on_menu_(std::move(on_menu)), on_pointer_(std::move(on_pointer)) {
  if (image.isNull()) throw std::runtime_error("the tray icon has no image");
  for (const TrayMenuItem& item : items) {
    // The id is copied into the connection, since the caller's list may be gone when the entry is
    // chosen.
    connect(menu_.addAction(item.label), &QAction::triggered, this,
            [this, id = item.id] { on_menu_(id); });
  }
  icon_.setIcon(image);
  icon_.setToolTip(tooltip);
  // The icon does not own the menu; menu_ is declared before icon_ and is therefore destroyed
  // after it.
  icon_.setContextMenu(&menu_);
  connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::on_activated);
  left_click_menu_.setSingleShot(true);
  left_click_menu_.setInterval(QApplication::doubleClickInterval());
  // The menu opens where the pointer is when the timer ends, not where the click was; popup()
  // returns without waiting for a choice.
  connect(&left_click_menu_, &QTimer::timeout, this, [this] { menu_.popup(QCursor::pos()); });
  icon_.show();
}

bool TrayIcon::in_notification_area() const {
  // isVisible() only tells that the icon was asked to show, which it can be without any
  // notification area, so both are checked.
  return QSystemTrayIcon::isSystemTrayAvailable() && icon_.isVisible();
}

void TrayIcon::show_message(const QString& title, const QString& body, const QImage& image) {
  constexpr int kShownForMs = 8000;
  if (image.isNull()) {
    icon_.showMessage(title, body, QSystemTrayIcon::NoIcon, kShownForMs);
  } else {
    icon_.showMessage(title, body, QIcon(QPixmap::fromImage(image)), kShownForMs);
  }
}

void TrayIcon::on_activated(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      // The menu opens on a left click as well as on a right click; opened at once, it would
      // swallow the second click of a double-click.
      left_click_menu_.start();
      on_pointer_({TrayPointerEvent::Kind::Click, Qt::LeftButton});
      break;
    case QSystemTrayIcon::MiddleClick:
      on_pointer_({TrayPointerEvent::Kind::Click, Qt::MiddleButton});
      break;
    case QSystemTrayIcon::DoubleClick:
      // A first click that came as Trigger has already been reported, so the handler can see Click
      // and then DoubleClick.
      left_click_menu_.stop();
      on_pointer_({TrayPointerEvent::Kind::DoubleClick, Qt::LeftButton});
      break;
    case QSystemTrayIcon::Context:  // the menu opens by itself
      on_pointer_({TrayPointerEvent::Kind::Click, Qt::RightButton});
      break;
    case QSystemTrayIcon::Unknown:
      break;
  }
}

}  // namespace platform
