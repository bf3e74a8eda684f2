// Start at login on Windows: a value named after the product under the current user's Run key.
#include <QDir>
#include <QSettings>
#include <QStringList>

#include "platform/autostart.h"
#include "platform/qt_text.h"

namespace platform {

namespace {

const QString kRunKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");

QString command_line(const std::vector<std::string>& command) {
  QStringList parts;
  for (const std::string& argument : command) {
    // The program path in Windows form; Qt reports it with forward slashes.
    QString part =
        parts.isEmpty() ? QDir::toNativeSeparators(to_qstring(argument)) : to_qstring(argument);
    if (part.contains(' ') || part.isEmpty()) part = '"' + part + '"';
    parts << part;
  }
  return parts.join(' ');
}

}  // namespace

bool Autostart::enable() const {
  QSettings run(kRunKey, QSettings::NativeFormat);
  run.setValue(to_qstring(name_), command_line(command()));
  run.sync();
  return run.status() == QSettings::NoError;
}

bool Autostart::disable() const {
  QSettings run(kRunKey, QSettings::NativeFormat);
  run.remove(to_qstring(name_));
  run.sync();
  return run.status() == QSettings::NoError;
}

bool Autostart::is_enabled() const {
  QSettings run(kRunKey, QSettings::NativeFormat);
  return run.contains(to_qstring(name_));
}

}  // namespace platform
