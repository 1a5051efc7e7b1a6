/*
 * Builds the default menu bar from lists of predefined item kinds, which become items, then
 * submenus, then one menu. Window and Help have fixed identifiers, while the other submenus and
 * the menu draw theirs from next_menu_id(), so moving a statement changes who gets which.
 */
#include "ui/menu/default_menu.hpp"

#include <initializer_list>
#include <utility>

#include "ui/menu/predefined_kinds.hpp"

namespace tovrel::ui {
namespace {

using enum PredefinedKind;

std::vector<PredefinedItem> make_items(std::initializer_list<PredefinedKind> kinds, const AboutInfo& about) {
  std::vector<PredefinedItem> items;
  for (const auto kind : kinds) {
    items.push_back(make_predefined_item(kind, about.name));
    // The item just added is the one that carries the whole record; the others get the name alone.
    if (kind == About) items.back().about = about;
  }
  return items;
}

// The items exist before their submenu, so the submenu's identifier comes
// after theirs.
Submenu make_submenu(std::string title, std::vector<PredefinedItem> items) {
  return Submenu{next_menu_id(), std::move(title), true, std::move(items)};
}

Submenu make_fixed_submenu(std::string_view id, std::string title, std::vector<PredefinedItem> items) {
  return Submenu{std::string(id), std::move(title), true, std::move(items)};
}

}  // namespace

AppMenu build_default_menu(const AboutInfo& about) {
  // Identifiers follow creation order, which is not the order of the bar.
  auto window =
      make_fixed_submenu(window_menu_id, "Window", make_items({Minimize, Maximize, Separator, CloseWindow}, about));
  auto help = make_fixed_submenu(help_menu_id, "Help", {});
  auto application =
      make_submenu(about.name.value_or(""),
                   make_items({About, Separator, Services, Separator, Hide, HideOthers, Separator, Quit}, about));
  auto file = make_submenu("File", make_items({CloseWindow}, about));
  auto edit = make_submenu("Edit", make_items({Undo, Redo, Separator, Cut, Copy, Paste, SelectAll}, about));
  auto view = make_submenu("View", make_items({FullScreen}, about));

  AppMenu menu;
  menu.submenus.reserve(6);
  // The list sets the order of the bar. It holds pointers because the elements of an
  // initializer_list are const and could not be moved from.
  for (auto* submenu : {&application, &file, &edit, &view, &window, &help})
    menu.submenus.push_back(std::move(*submenu));
  menu.id = next_menu_id();
  return menu;
}

}  // namespace tovrel::ui
