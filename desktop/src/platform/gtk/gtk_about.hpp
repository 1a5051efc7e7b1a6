#pragma once

#include "platform/seam/platform.hpp"

namespace tovrel::platform::gtk {

// Shows the About dialog with the application's name, version, copyright
// and logo. It has no credits or licence, so GTK shows no pages for them.
void show_about_dialog(const AboutPanel& about);

}  // namespace tovrel::platform::gtk
