#pragma once

#include <gtk/gtk.h>

#include "platform/seam/menu_description.hpp"

namespace tovrel::platform::gtk {

// Builds a menu bar for one window, binding each item's accelerator in the
// window's accelerator group. The items' callbacks must outlive the window.
GtkWidget* build_menu_bar(const NativeMenuBar& menu, GtkAccelGroup* accelerators);

}  // namespace tovrel::platform::gtk
