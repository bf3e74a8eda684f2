/*
 * Checks how the program's own switches are joined to those the user already gave the web engine.
 * The table tests work out the merged text, and the others go through QTWEBENGINE_CHROMIUM_FLAGS,
 * the variable the engine reads. That variable belongs to the whole process, so each test that
 * sets it reads the result and clears it again before checking. Results are compared as exact
 * text, so the order of switches matters too.
 */
#include "platform/web/engine_flags.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

#include "case_name.h"

namespace {

// What an empty list of user switches becomes. Its order is also the order in which missing
// switches are appended.
const std::string kOurs =
    R"(--enable-aggressive-domstorage-flushing --js-flags="--max-semi-space-size=1 --expose-gc")"
    " --process-per-site --site-per-process"
    " --disable-features=IntensiveWakeUpThrottling,HardwareMediaKeyHandling";

// Serves both tables below: `given` is the user's text and `merged` the exact text expected.
struct FlagsCase {
  std::string name;
  std::string given;
  std::string merged;
};

class MergeEngineFlagsTest : public testing::TestWithParam<FlagsCase> {};

// The engine reads a double-quoted value as one switch, and of two switches of one name only one:
// the user's list switches gain our items instead of standing beside ours.
TEST_P(MergeEngineFlagsTest, AddsOursOnceAndKeepsTheUsers) {
  EXPECT_EQ(platform::merge_engine_flags(GetParam().given), GetParam().merged);
}

// A switch the user gave keeps its place and its items, and gains only those it lacks:
// Vulkan,IntensiveWakeUpThrottling gains just HardwareMediaKeyHandling. Features are joined by
// commas but script engine switches by spaces, so an unquoted --js-flags value gets quotes once it
// holds two. Switches that are missing altogether follow at the end. Merging our own list again
// changes nothing, so a repeated start does not make it grow.
INSTANTIATE_TEST_SUITE_P(
    Given, MergeEngineFlagsTest,
    testing::Values(
        FlagsCase{"none", "", kOurs}, FlagsCase{"ours already", kOurs, kOurs},
        FlagsCase{"the users own feature list",
                  "--disable-gpu --disable-features=Vulkan,IntensiveWakeUpThrottling",
                  "--disable-gpu --disable-features=Vulkan,IntensiveWakeUpThrottling,"
                  "HardwareMediaKeyHandling --enable-aggressive-domstorage-flushing "
                  R"(--js-flags="--max-semi-space-size=1 --expose-gc" --process-per-site )"
                  "--site-per-process"},
        FlagsCase{"the users script engine switch unquoted", "--js-flags=--expose-gc",
                  R"(--js-flags="--expose-gc --max-semi-space-size=1")"
                  " --enable-aggressive-domstorage-flushing --process-per-site --site-per-process "
                  "--disable-features=IntensiveWakeUpThrottling,HardwareMediaKeyHandling"},
        FlagsCase{"the users script engine switches quoted",
                  R"(--js-flags="--max-old-space-size=64 --no-opt" --process-per-site)",
                  R"(--js-flags="--max-old-space-size=64 --no-opt --max-semi-space-size=1 )"
                  R"(--expose-gc" --process-per-site --enable-aggressive-domstorage-flushing )"
                  "--site-per-process "
                  "--disable-features=IntensiveWakeUpThrottling,HardwareMediaKeyHandling"}),
    CaseName());

TEST(EngineFlags, GoIntoTheEnvironmentTheEngineReads) {
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-features=Vulkan");
  platform::add_engine_flags();
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  // The space at the end of the expected text shows that the feature list stops there and that
  // further switches follow it.
  EXPECT_TRUE(flags.startsWith(
      "--disable-features=Vulkan,IntensiveWakeUpThrottling,HardwareMediaKeyHandling "))
      << flags.toStdString();
}

class AccessibilityFlagTest : public testing::TestWithParam<FlagsCase> {};

// Added twice, as a second start of the engine's settings would: the switch stands once, and a
// value the user gave it stays.
TEST_P(AccessibilityFlagTest, JoinsOnceWhateverIsGiven) {
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(GetParam().given));
  platform::add_accessibility_engine_flag();
  platform::add_accessibility_engine_flag();
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  EXPECT_EQ(flags.toStdString(), GetParam().merged);
}

// The switch is recognised by its name, so one with =complete counts as present and no bare copy
// is added. With nothing given, the result has no leading space.
INSTANTIATE_TEST_SUITE_P(
    Given, AccessibilityFlagTest,
    testing::Values(FlagsCase{"nothing", "", "--force-renderer-accessibility"},
                    FlagsCase{"other switches", "--process-per-site",
                              "--process-per-site --force-renderer-accessibility"},
                    FlagsCase{"the switch with a value",
                              "--force-renderer-accessibility=complete --no-sandbox",
                              "--force-renderer-accessibility=complete --no-sandbox"}),
    CaseName());

}  // namespace
