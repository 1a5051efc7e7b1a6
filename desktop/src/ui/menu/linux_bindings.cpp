#include "ui/menu/linux_bindings.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace tovrel::ui {
namespace {

constexpr auto ctrl_shift = static_cast<std::uint8_t>(static_cast<unsigned>(platform::Modifier::Control) |
                                                      static_cast<unsigned>(platform::Modifier::Shift));

struct BindingOverride {
  PredefinedKind kind;
  const char* key;
  std::uint8_t modifiers;
};

constexpr std::array overrides{
    // Shift-Command-Z maps to Ctrl+Shift+Z, which Undo already holds. The
    // nearest free binding is the Command form of the usual Linux Ctrl+Y.
    BindingOverride{PredefinedKind::Redo, "y", ctrl_shift},
    // Linux windows toggle full screen with F11; Control-Command-F has no
    // counterpart there.
    BindingOverride{PredefinedKind::FullScreen, "F11", 0},
};

}  // namespace

platform::Accelerator linux_accelerator(const KeyEquivalent& key) {
  unsigned modifiers = 0;
  if (key.has(KeyModifier::Command) || key.has(KeyModifier::Control)) modifiers |= ctrl_shift;
  if (key.has(KeyModifier::Shift)) modifiers |= static_cast<unsigned>(platform::Modifier::Shift);
  if (key.has(KeyModifier::Option)) modifiers |= static_cast<unsigned>(platform::Modifier::Alt);
  return platform::Accelerator{std::string(1, key.key), static_cast<std::uint8_t>(modifiers)};
}

std::optional<platform::Accelerator> linux_binding(const PredefinedItem& item) {
  if (!item.key_equivalent) return std::nullopt;
  for (const auto& replacement : overrides) {
    if (replacement.kind == item.kind) return platform::Accelerator{replacement.key, replacement.modifiers};
  }
  return linux_accelerator(*item.key_equivalent);
}

}  // namespace tovrel::ui
