#pragma once

#include <gtk/gtk.h>

#include <vector>

#include "platform/seam/menu_description.hpp"

namespace tovrel::platform::gtk {

// A check item and the window state its mark shows.
struct StateMark {
  WindowState state;
  GtkCheckMenuItem* item;  // owned by the menu bar
};

struct BuiltMenuBar {
  GtkWidget* bar = nullptr;
  std::vector<StateMark> marks;
};

// Builds a menu bar for one window, binding each item's accelerator in the
// window's accelerator group. The items' callbacks must outlive the window.
BuiltMenuBar build_menu_bar(const NativeMenuBar& menu, GtkAccelGroup* accelerators);

// Sets each mark to what state, the window's, says of its own state, without
// running the marks' items.
void show_window_state(const BuiltMenuBar& menu, GdkWindowState state);

}  // namespace tovrel::platform::gtk
