/*
 * Applies a desktop's convention tables to single keys and items. Modifier rules add up over all
 * rows, while lookups by kind take the first matching row and otherwise fall back to the item's
 * own title, its translated key or no check state.
 */
#include "ui/menu/menu_conventions.hpp"

#include <algorithm>

namespace tovrel::ui {

platform::Accelerator binding_for(const MenuConventions& conventions, const KeyEquivalent& key) {
  std::uint8_t modifiers = 0;
  for (const auto& rule : conventions.modifiers) {
    // Rules may overlap: with Control and Command both mapped to Ctrl+Shift, Control+Command still
    // gives just Ctrl+Shift.
    if (key.has(rule.from)) modifiers |= rule.to;
  }
  return platform::Accelerator{key.key, modifiers};
}

std::optional<platform::Accelerator> binding_for(const MenuConventions& conventions, const PredefinedItem& item) {
  // Tested before the rebound rows, so an item without a key equivalent stays unbound even if its
  // kind has one.
  if (!item.key_equivalent) return std::nullopt;
  for (const auto& rebound : conventions.rebound) {
    if (rebound.kind == item.kind) return rebound.accelerator;
  }
  return binding_for(conventions, *item.key_equivalent);
}

bool shows(const MenuConventions& conventions, PredefinedKind kind) {
  return std::find(conventions.left_out.begin(), conventions.left_out.end(), kind) == conventions.left_out.end();
}

std::string title_for(const MenuConventions& conventions, const PredefinedItem& item) {
  for (const auto& retitled : conventions.retitled) {
    if (retitled.kind == item.kind) return std::string(retitled.title);
  }
  return item.title;
}

std::optional<platform::WindowState> checked_state(const MenuConventions& conventions, PredefinedKind kind) {
  for (const auto& checked : conventions.checked) {
    if (checked.kind == kind) return checked.state;
  }
  return std::nullopt;
}

}  // namespace tovrel::ui
