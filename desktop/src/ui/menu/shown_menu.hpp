#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/seam/menu_description.hpp"
#include "ui/menu/menu_conventions.hpp"
#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

// What using an item does.
using MenuCommand = std::variant<PredefinedKind, AddedCommand>;

// One element of the menu as a desktop's conventions show it, still in no
// toolkit's terms.
struct ShownItem {
  platform::NativeMenuItem::Kind kind = platform::NativeMenuItem::Kind::Action;
  std::string id;
  // With its mnemonic marks.
  std::string title;
  bool enabled = true;
  std::optional<platform::Accelerator> binding;
  std::optional<platform::WindowState> checked_when;
  // Every action and check item has one; separators and submenus none.
  std::optional<MenuCommand> command;
  std::vector<ShownItem> children;
};

// The menu bar's submenus as conventions show menu, in one walk: what they
// leave out is gone, with the separators and submenus that then set nothing
// apart; what they add and retitle is in; each item has its binding, no two
// the same; and titles carry the mnemonics the conventions give them.
std::vector<ShownItem> show_menu(const AppMenu& menu, const MenuConventions& conventions);

}  // namespace tovrel::ui
