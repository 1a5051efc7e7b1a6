#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/gtk/launch_token.hpp"

namespace tovrel::platform::gtk {

// A GtkApplication that, when it hands a launch over to the running process,
// passes the launcher's activation token along (see launch_token.hpp). The
// running process's GTK gives the token to the display before "activate",
// so presenting the window then uses it.
GtkApplication* new_launching_application(const std::string& application_id,
                                          std::vector<PlatformDataEntry> launch_token);

// The entries that pass this process's launch token on, read from the
// environment. Call before gtk_init, which takes DESKTOP_STARTUP_ID out of it.
std::vector<PlatformDataEntry> read_launch_token();

}  // namespace tovrel::platform::gtk
