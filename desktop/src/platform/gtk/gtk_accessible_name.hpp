#pragma once

namespace tovrel::platform::gtk {

// Makes the accessible application, the root that screen readers, task
// switchers and sound settings name the program by, read the application's
// display name rather than its program name. Call after gtk_init.
void name_accessible_application();

}  // namespace tovrel::platform::gtk
