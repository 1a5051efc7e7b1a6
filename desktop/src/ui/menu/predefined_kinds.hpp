#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "ui/menu/menu_model.hpp"

namespace tovrel::ui {

struct KindTraits {
  PredefinedKind kind;
  // Before the title rules; "&" marks a mnemonic. Empty for a separator.
  std::string_view stored_text;
  std::optional<KeyEquivalent> key_equivalent;
  // About, Hide and Quit name the application in their titles.
  bool names_application = false;
};

// One row per kind, in the order of the PredefinedKind enumeration.
std::span<const KindTraits> predefined_kinds();
const KindTraits& kind_traits(PredefinedKind kind);

// An item of kind with a fresh identifier, its kind's title (naming the
// application where the kind does) and key equivalent.
PredefinedItem make_predefined_item(PredefinedKind kind, const std::optional<std::string>& application_name);

}  // namespace tovrel::ui
