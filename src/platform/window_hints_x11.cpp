// On X11 the EWMH state atoms are written onto the window before it is mapped; Qt keeps atoms
// already present when it adds its own at map time.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/window_hints.h"

namespace platform {

namespace {

// Waits for the server's reply. The 0 (only_if_exists) makes the server create an atom it does not
// know yet; a failed request gives XCB_ATOM_NONE.
xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

// Empty when the property is not set, is not a list of 32-bit atoms or cannot be read. One request
// reads at most 1024 atoms.
std::vector<xcb_atom_t> current_states(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_atom_t property) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024),
      nullptr);
  std::vector<xcb_atom_t> states;
  if (reply != nullptr && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 8 bytes hold two 4-byte atoms. The copy must come before the reply
    // is freed, since `atoms` points into it.
    states.assign(atoms, atoms + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
  }
  free(reply);
  return states;
}

}  // namespace

void apply_window_hints(QWidget& window, const WindowHints& hints) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The interface is null when Qt runs on another platform plugin, such as Wayland.
  if (x11 == nullptr || !(hints.skip_taskbar || hints.above)) return;
  xcb_connection_t* connection = x11->connection();
  // winId() creates the native window if there is none yet, so there is something to write the
  // property on.
  const auto xid = static_cast<xcb_window_t>(window.winId());

  std::vector<const char*> wanted;
  if (hints.skip_taskbar)
    wanted.insert(wanted.end(), {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
  if (hints.above) wanted.push_back("_NET_WM_STATE_ABOVE");

  const xcb_atom_t property = intern(connection, "_NET_WM_STATE");
  // The write below replaces the whole list, so the states already there are read first and kept.
  // With ABOVE present and both hints set, only the two SKIP atoms are added, making three.
  std::vector<xcb_atom_t> states = current_states(connection, xid, property);
  for (const char* name : wanted) {
    const xcb_atom_t atom = intern(connection, name);
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xid, property, XCB_ATOM_ATOM, 32,
                      uint32_t(states.size()), states.data());
  // xcb only queues the change; the flush sends it now.
  xcb_flush(connection);
}

}  // namespace platform
