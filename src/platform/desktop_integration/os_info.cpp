/*
 * Describes the system from two sources: platform, family and executable extension are fixed when
 * the program is built, while architecture, version and locale are asked of Qt at run time.
 */
#include "platform/desktop_integration/os_info.h"

#include <QLocale>
#include <QSysInfo>

namespace platform {

std::string node_platform_name() {
#if defined(Q_OS_WIN)
  return "win32";
#elif defined(Q_OS_MACOS)
  return "darwin";
#else
  return "linux";
#endif
}

std::string os_platform() {
#if defined(Q_OS_WIN)
  return "windows";
#elif defined(Q_OS_MACOS)
  return "macos";
#else
  return "linux";
#endif
}

std::string os_type() { return os_platform(); }

std::string os_family() {
#if defined(Q_OS_WIN)
  return "windows";
#else
  // macOS falls in this branch too.
  return "unix";
#endif
}

std::string os_arch() {
  const QString arch = QSysInfo::currentCpuArchitecture();
  // Only the two names that Qt spells differently are translated; others, such as "x86_64", pass
  // through unchanged.
  if (arch == QLatin1String("arm64")) return "aarch64";
  if (arch == QLatin1String("i386")) return "x86";
  return arch.toStdString();
}

std::string os_version() { return QSysInfo::productVersion().toStdString(); }

std::string os_exe_extension() {
#if defined(Q_OS_WIN)
  return "exe";
#else
  return "";
#endif
}

std::optional<std::string> os_locale() {
  const QString name = QLocale::system().bcp47Name();
  // Neither an empty name nor "C" identifies a user's language, so the caller gets no value.
  if (name.isEmpty() || name == QLatin1String("C")) return std::nullopt;
  return name.toStdString();
}

}  // namespace platform
