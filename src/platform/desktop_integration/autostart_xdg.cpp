// Start at login on XDG desktops: an entry in $XDG_CONFIG_HOME/autostart (default ~/.config).
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <optional>

#include "platform/desktop_integration/autostart.h"
#include "platform/desktop_integration/desktop_entry.h"
#include "platform/text/qt_text.h"

namespace platform {

namespace {

std::optional<QString> autostart_dir() {
  QString config_home = qEnvironmentVariable("XDG_CONFIG_HOME");
  // An unset variable reads as an empty string, which is not absolute, so unset and relative
  // values both fall back to $HOME/.config.
  if (!QDir::isAbsolutePath(config_home)) {
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) return std::nullopt;
    config_home = home + QStringLiteral("/.config");
  }
  return config_home + QStringLiteral("/autostart");
}

std::optional<QString> entry_file(const std::string& name) {
  const std::optional<QString> dir = autostart_dir();
  if (!dir) return std::nullopt;
  return *dir + '/' + to_qstring(name) + QStringLiteral(".desktop");
}

}  // namespace

bool Autostart::enable() const {
  const std::optional<QString> file = entry_file(name_);
  // Dereferencing autostart_dir() relies on the check before it: entry_file() is none whenever the
  // directory is. mkpath() also succeeds when the directory already exists.
  if (!file || !QDir().mkpath(*autostart_dir())) return false;
  QSaveFile entry(*file);
  if (!entry.open(QIODevice::WriteOnly)) return false;
  const std::string text = desktop_entry(name_, command());
  // The result of write() can go unread: QSaveFile remembers a write error, and commit() then
  // returns false and leaves an existing entry untouched.
  entry.write(text.data(), qint64(text.size()));
  return entry.commit();
}

bool Autostart::disable() const {
  const std::optional<QString> file = entry_file(name_);
  // An entry that is already gone counts as success, so disabling twice is harmless.
  return file && (!QFile::exists(*file) || QFile::remove(*file));
}

bool Autostart::is_enabled() const {
  const std::optional<QString> file = entry_file(name_);
  return file && QFile::exists(*file);
}

}  // namespace platform
