#include "platform/engine_flags.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

QByteArray flags_after_adding(const char* given) {
  if (given == nullptr) {
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  } else {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", given);
  }
  platform::add_engine_flags();
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  return flags;
}

// The engine reads a double-quoted value as one switch, so both script-engine switches reach it.
TEST(EngineFlags, AreAddedOnceAndLeaveTheUsersOwnSwitchesAsGiven) {
  const QByteArray ours =
      R"(--enable-aggressive-domstorage-flushing --js-flags="--max-semi-space-size=1 --expose-gc")"
      " --process-per-site --site-per-process --disable-features=IntensiveWakeUpThrottling";
  EXPECT_EQ(flags_after_adding(nullptr), ours);
  EXPECT_EQ(flags_after_adding(ours.constData()), ours);
  EXPECT_EQ(flags_after_adding("--js-flags=--expose-gc --disable-gpu"),
            "--js-flags=--expose-gc --disable-gpu --enable-aggressive-domstorage-flushing "
            "--process-per-site --site-per-process --disable-features=IntensiveWakeUpThrottling");
}

}  // namespace
