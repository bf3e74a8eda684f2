#include "platform/engine_flags.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

namespace {

QList<QByteArray> flags_after_adding(const char* given) {
  if (given == nullptr) {
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  } else {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", given);
  }
  platform::add_engine_flags();
  const QList<QByteArray> flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
  qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  return flags;
}

TEST(EngineFlags, AreAddedOnceAndLeaveTheUsersOwnSwitchesAsGiven) {
  const QList<QByteArray> ours{"--enable-aggressive-domstorage-flushing",
                               "--js-flags=--max-semi-space-size=1", "--process-per-site",
                               "--disable-features=IntensiveWakeUpThrottling"};
  EXPECT_EQ(flags_after_adding(nullptr), ours);
  EXPECT_EQ(flags_after_adding(ours.join(' ')), ours);
  EXPECT_EQ(flags_after_adding("--js-flags=--expose-gc --disable-gpu"),
            (QList<QByteArray>{"--js-flags=--expose-gc", "--disable-gpu",
                               "--enable-aggressive-domstorage-flushing", "--process-per-site",
                               "--disable-features=IntensiveWakeUpThrottling"}));
}

}  // namespace
