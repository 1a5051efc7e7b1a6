#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrel::platform::gtk {

// The engine hands the D-Bus session bus and the accessibility bus to its
// sandboxed web process through a D-Bus proxy, itself run in bubblewrap with
// the folder of each bus's socket bound in. When that folder is gone, bwrap
// fails and the engine ends the whole program with a g_error ("Failed to fully
// launch dbus-proxy"), the first time it starts a web process. It happens on
// desktops whenever the bus named to the program lives in a runtime folder that
// was removed: an accessibility bus started for an earlier session whose
// XDG_RUNTIME_DIR was temporary, or a stale DBUS_SESSION_BUS_ADDRESS. Such a
// bus cannot be reached anyway, so the program names no bus in its place
// before the engine looks; a bus whose folder exists is left alone. Call after
// GTK is initialised (the accessibility bus may be named on the X display) and
// before the first web view loads.
void name_only_buses_the_sandbox_can_bind();

// The socket path a D-Bus address names, when its first entry is a Unix socket
// given by path ("unix:path=/run/user/1000/bus,guid=..."), with the address's
// %-escapes undone; nothing for any other transport.
std::optional<std::string> unix_socket_path(std::string_view address);

// Whether `address` names a Unix socket whose folder does not exist.
bool names_a_gone_folder(std::string_view address);

}  // namespace tovrel::platform::gtk
