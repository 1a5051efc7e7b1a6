#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/seam/menu_description.hpp"
#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

// A command that a desktop's rendering adds to the menu, which no predefined
// kind stands for.
enum class AddedCommand { Reload };

// The platform::Modifier bits that one modifier of a key equivalent gives.
struct ModifierRule {
  KeyModifier from;
  std::uint8_t to;
};

struct KindBinding {
  PredefinedKind kind;
  platform::Accelerator accelerator;
};

struct KindTitle {
  PredefinedKind kind;
  std::string_view title;
};

// A kind shown as a check item, whose mark follows a state of the window.
struct KindCheck {
  PredefinedKind kind;
  platform::WindowState state;
};

// An item the desktop shows at the top of the submenu titled submenu_title,
// set apart from the model's items there by a separator.
struct AddedItem {
  std::string_view submenu_title;
  std::string_view title;
  KeyEquivalent key_equivalent;
  AddedCommand command;
};

// How one desktop shows the menu model: what it leaves out, retitles and
// adds, and how a key equivalent becomes a key binding there. The model stays
// as it is; only its native form follows these.
struct MenuConventions {
  // A modifier with no rule gives nothing.
  std::span<const ModifierRule> modifiers = {};
  // Kinds whose binding is not what the modifier rules make of their key.
  std::span<const KindBinding> rebound = {};
  // Kinds that would do nothing on the desktop.
  std::span<const PredefinedKind> left_out = {};
  std::span<const KindTitle> retitled = {};
  std::span<const KindCheck> checked = {};
  std::span<const AddedItem> added = {};
  // A submenu with nothing left to show goes as well.
  bool leaves_out_empty_submenus = false;
  // Every title that has no mnemonic mark gets one, so that each item can be
  // picked from the keyboard.
  bool marks_every_mnemonic = false;
  // The menu bar is part of each window rather than the desktop's, so an
  // application without a window has no menu either.
  bool menu_bar_in_each_window = false;
};

platform::Accelerator binding_for(const MenuConventions& conventions, const KeyEquivalent& key);
// The item's binding: its kind's own when rebound, otherwise what the
// modifier rules make of its key equivalent; none without one.
std::optional<platform::Accelerator> binding_for(const MenuConventions& conventions, const PredefinedItem& item);
bool shows(const MenuConventions& conventions, PredefinedKind kind);
// The item's title before mnemonic marks are stripped.
std::string title_for(const MenuConventions& conventions, const PredefinedItem& item);
std::optional<platform::WindowState> checked_state(const MenuConventions& conventions, PredefinedKind kind);

}  // namespace tovrel::ui
