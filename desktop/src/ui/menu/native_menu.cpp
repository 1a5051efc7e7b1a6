/*
 * Turns the menu model into the toolkit's description of a menu bar. show_menu applies the
 * conventions first; to_native then translates each shown element and its children recursively,
 * splitting marked titles into text and mnemonic and wrapping commands in callbacks. about_panel
 * reads the model directly, without conventions.
 */
#include "ui/menu/native_menu.hpp"

#include <utility>

#include "ui/menu/menu_titles.hpp"
#include "ui/menu/shown_menu.hpp"

namespace tovrel::ui {
namespace {

using platform::NativeMenuItem;

NativeMenuItem to_native(const ShownItem& shown, MenuActions& actions) {
  auto title = read_mnemonic_marks(shown.title);
  NativeMenuItem native;
  native.kind = shown.kind;
  native.id = shown.id;
  native.title = std::move(title.text);
  native.mnemonic = title.mnemonic;
  native.enabled = shown.enabled;
  native.accelerator = shown.binding;
  native.checked_when = shown.checked_when;
  if (shown.command) {
    // The command is copied because the shown items are gone once the bar is built, while actions
    // is held by reference. Separators and submenus have no command and so get no callback.
    native.activate = [&actions, command = *shown.command] {
      // The visit picks the perform overload that matches the type the command holds.
      std::visit([&actions](auto performed) { actions.perform(performed); }, command);
    };
  }
  native.children.reserve(shown.children.size());
  for (const auto& child : shown.children) native.children.push_back(to_native(child, actions));
  return native;
}

}  // namespace

platform::NativeMenuBar to_native_menu(const AppMenu& menu, const MenuConventions& conventions, MenuActions& actions) {
  platform::NativeMenuBar bar;
  for (const auto& submenu : show_menu(menu, conventions)) bar.submenus.push_back(to_native(submenu, actions));
  return bar;
}

platform::AboutPanel about_panel(const AppMenu& menu) {
  for (const auto& submenu : menu.submenus) {
    for (const auto& item : submenu.items) {
      // An About item without texts is passed over, and the search goes on to the next one.
      if (item.kind != PredefinedKind::About || !item.about) continue;
      return platform::AboutPanel{
          .application_name = item.about->name.value_or(""),
          .version = item.about->version.value_or(""),
          .copyright = item.about->copyright,
          .icon_sizes = {},
      };
    }
  }
  return {};
}

}  // namespace tovrel::ui
