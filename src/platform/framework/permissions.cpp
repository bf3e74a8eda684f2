#include "platform/framework/permissions.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// Not granted, among others: window.unminimize, window.set_size, window.set_title,
// window.set_position, window.destroy and os.hostname.
constexpr auto kGranted = std::to_array<std::string_view>(
    {// window: queries
     "window.title", "window.scale_factor", "window.inner_size", "window.outer_position",
     "window.is_maximized", "window.is_minimized", "window.is_visible", "window.is_focused",
     // window: changes
     "window.close", "window.hide", "window.maximize", "window.minimize", "window.set_focus",
     "window.show", "window.start_dragging", "window.unmaximize",
     // autostart
     "autostart.enable", "autostart.disable", "autostart.is_enabled",
     // OS information
     "os.arch", "os.exe_extension", "os.family", "os.locale", "os.os_type", "os.platform",
     "os.version",
     // opener
     "opener.open"});

}  // namespace

bool is_granted(std::string_view operation) {
  return std::ranges::find(kGranted, operation) != kGranted.end();
}

}  // namespace platform
