#pragma once

#include "platform/seam/platform.hpp"

namespace tovrel::platform::gtk {

// Shows the About dialog with the application's name and version only.
void show_about_dialog(const AboutPanel& about);

}  // namespace tovrel::platform::gtk
