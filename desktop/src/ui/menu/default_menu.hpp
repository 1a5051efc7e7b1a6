#pragma once

#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

// The menu bar of an application that brings none of its own: application,
// File, Edit, View, Window and Help. about.name titles the application
// submenu and completes the About, Hide and Quit titles; the About item
// carries about itself.
AppMenu build_default_menu(const AboutInfo& about);

}  // namespace tovrel::ui
