/*
 * Checks is_granted against two lists of operation names: one suite expects each name to be
 * allowed, the other expects each to be refused. An operation that is added or withdrawn has to be
 * entered in the matching list, or its verdict goes untested here.
 */
#include "platform/framework/permissions.h"

#include <gtest/gtest.h>

namespace {

class GrantedTest : public testing::TestWithParam<const char*> {};

TEST_P(GrantedTest, IsAllowed) { EXPECT_TRUE(platform::is_granted(GetParam())); }

INSTANTIATE_TEST_SUITE_P(
    Operations, GrantedTest,
    testing::Values("window.minimize", "window.maximize", "window.unmaximize", "window.close",
                    "window.hide", "window.show", "window.set_focus", "window.start_dragging",
                    "window.is_maximized", "window.is_minimized", "window.is_visible",
                    "window.is_focused", "window.title", "window.scale_factor", "window.inner_size",
                    "window.outer_position", "autostart.enable", "autostart.disable",
                    "autostart.is_enabled", "opener.open", "os.platform", "os.arch", "os.family",
                    "os.locale", "os.os_type", "os.version", "os.exe_extension"));

class RefusedTest : public testing::TestWithParam<const char*> {};

TEST_P(RefusedTest, IsNotAllowed) { EXPECT_FALSE(platform::is_granted(GetParam())); }

// Near misses of granted names show that the match is exact: "Window.show" differs in case,
// "window.show " has a trailing space, and "window" is a mere prefix.
INSTANTIATE_TEST_SUITE_P(Operations, RefusedTest,
                         testing::Values("window.unminimize", "window.set_size", "window.set_title",
                                         "window.set_position", "window.destroy", "os.hostname",
                                         "Window.show", "window.show ", "window", "",
                                         "opener.reveal", "store_set"));

}  // namespace
