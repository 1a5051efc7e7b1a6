#pragma once

#include <gtk/gtk.h>

#include <future>
#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.hpp"
#include "platform/gtk/launch_token.hpp"
#include "platform/seam/platform.hpp"

namespace tovrel::platform::gtk {

// The application's one process in the user's session: a GtkApplication
// whose identifier is its name on the D-Bus session bus. A second launch finds
// the name taken and asks its owner to come to the front instead.
class GtkSingleInstance {
 public:
  // Starts looking for the session bus on a thread of its own. Connecting
  // takes a few milliseconds and finding no bus takes longer, time that the
  // toolkit's start-up on the main thread hides. Made before gtk_init, so it
  // still finds the launcher's token in the environment.
  GtkSingleInstance();

  // Main thread, once.
  InstanceClaim claim(const std::string& application_id, ApplicationEvents& events);

 private:
  struct SessionBus {
    GObjectPtr<GDBusConnection> connection;
    std::string error;  // when there is none
  };

  std::future<SessionBus> session_bus_;
  std::vector<PlatformDataEntry> launch_token_;
  GObjectPtr<GtkApplication> application_;
};

}  // namespace tovrel::platform::gtk
