/*
 * Logs the cause before asking the application to exit, and flushes so the line is written out
 * before shutdown begins.
 */
#include "platform/framework/quit.h"

#include <cstdio>

namespace {

const char* cause_text(QuitCause cause) {
  switch (cause) {
    case QuitCause::Tray:
      return "tray";
    case QuitCause::Shortcut:
      return "shortcut";
    case QuitCause::Mpris:
      return "mpris";
    case QuitCause::SecondStart:
      return "second start";
  }
  // Reached only by a value outside the enumerators.
  return "unknown";
}

}  // namespace

void log_quit(const char* cause) {
  std::fprintf(stderr, "[Host] Quit: %s\n", cause);
  std::fflush(stderr);
}

void quit_player(platform::App& app, QuitCause cause) {
  log_quit(cause_text(cause));
  app.exit(0);
}
