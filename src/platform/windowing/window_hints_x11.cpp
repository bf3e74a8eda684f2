// On X11 the EWMH state atoms are written onto the window before it is mapped; Qt keeps atoms
// already present when it adds its own at map time. WM_HINTS' initial state is set right there too.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/windowing/window_hints.h"

namespace platform {

namespace {

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

std::vector<xcb_atom_t> current_states(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
      nullptr);
  std::vector<xcb_atom_t> states;
  if (reply != nullptr && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    states.assign(atoms, atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
  }
  free(reply);
  return states;
}

// Qt marks WM_HINTS iconic when it minimises a window but does not mark it normal again when the
// window is restored, so a window minimised once, hidden and shown again would be mapped
// iconified. Its initial state is made normal again unless it is to be shown minimised.
void clear_iconic_start(xcb_connection_t* connection, xcb_window_t window) {
  constexpr uint32_t kStateHint = 1U << 1;
  constexpr uint32_t kNormalState = 1;
  constexpr uint32_t kIconicState = 3;
  constexpr uint32_t kFields = 9;  // flags, input, initial_state, icon and group fields
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kFields),
      nullptr);
  if (reply != nullptr && reply->format == 32 &&
      xcb_get_property_value_length(reply) >= int(3 * sizeof(uint32_t))) {
    const auto* fields = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    std::vector<uint32_t> hints(fields,
                                fields + xcb_get_property_value_length(reply) / sizeof(uint32_t));
    if ((hints[0] & kStateHint) != 0 && hints[2] == kIconicState) {
      hints[2] = kNormalState;
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS,
                          XCB_ATOM_WM_HINTS, 32, uint32_t(hints.size()), hints.data());
    }
  }
  free(reply);
}

}  // namespace

void apply_window_hints(QWidget& window, const WindowHints& hints) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const auto xid = static_cast<xcb_window_t>(window.winId());
  if (!hints.minimized) clear_iconic_start(connection, xid);

  std::vector<const char*> wanted;
  if (hints.skip_taskbar)
    wanted.insert(wanted.end(), {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
  if (hints.above) wanted.push_back("_NET_WM_STATE_ABOVE");
  if (!wanted.empty()) {
    const xcb_atom_t property = intern(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states = current_states(connection, xid, property);
    for (const char* name : wanted) {
      const xcb_atom_t atom = intern(connection, name);
      if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xid, property, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
  }
  xcb_flush(connection);
}

}  // namespace platform
