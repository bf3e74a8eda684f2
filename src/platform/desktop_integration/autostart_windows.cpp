// Start at login on Windows: a value named after the product under the current user's Run key.
// An entry switched off in Task Manager is not run by Windows, so it reads as off here too.
#include <QDir>
#include <QSettings>
#include <QStringList>
#include <string>

#include "platform/desktop_integration/autostart.h"
#include "platform/desktop_integration/startup_approved.h"
#include "platform/text/qt_text.h"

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

std::wstring wide(const std::string& text) { return to_qstring(text).toStdWString(); }

}  // namespace

// The listener asked for it in the player just now, which overrides an earlier "off" from Task
// Manager: without removing that mark the entry would be written and still never run.
bool Autostart::enable() const {
  QSettings run(kRunKey, QSettings::NativeFormat);
  run.setValue(to_qstring(name_), command_line(command()));
  run.sync();
  if (run.status() != QSettings::NoError) return false;
  if (startup_switched_off(wide(name_))) forget_startup_switch(wide(name_));
  return true;
}

bool Autostart::disable() const {
  QSettings run(kRunKey, QSettings::NativeFormat);
  run.remove(to_qstring(name_));
  run.sync();
  forget_startup_switch(wide(name_));
  return run.status() == QSettings::NoError;
}

bool Autostart::is_enabled() const {
  QSettings run(kRunKey, QSettings::NativeFormat);
  return run.contains(to_qstring(name_)) && !startup_switched_off(wide(name_));
}

}  // namespace platform
