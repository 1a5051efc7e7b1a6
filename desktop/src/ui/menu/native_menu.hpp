#pragma once

#include "platform/seam/menu_description.hpp"
#include "platform/seam/platform.hpp"
#include "ui/menu/menu_conventions.hpp"
#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

// What the menu's items do, supplied by the window shell. Called on the main
// thread when an item is used.
class MenuActions {
 public:
  virtual ~MenuActions() = default;
  virtual void perform(PredefinedKind kind) = 0;
  virtual void perform(AddedCommand command) = 0;
};

// The native form of menu as conventions show it (see show_menu): titles
// with their mnemonics read out of the marks, and every action routed to
// actions, which must outlive the native menu.
platform::NativeMenuBar to_native_menu(const AppMenu& menu, const MenuConventions& conventions, MenuActions& actions);

// What the About panel shows for menu: the name, version and copyright its
// About item carries, or nothing when it carries none. The logo is the
// shell's to add.
platform::AboutPanel about_panel(const AppMenu& menu);

}  // namespace tovrel::ui
