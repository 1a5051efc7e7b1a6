#pragma once

#include "ui/menu/menu_conventions.hpp"

namespace tovrel::ui::testing {

constexpr std::uint8_t same(platform::Modifier modifier) { return platform::modifier_bits(modifier); }

inline constexpr ModifierRule same_modifiers[] = {
    {KeyModifier::Command, same(platform::Modifier::Command)},
    {KeyModifier::Control, same(platform::Modifier::Control)},
    {KeyModifier::Shift, same(platform::Modifier::Shift)},
    {KeyModifier::Option, same(platform::Modifier::Alt)},
};

// Shows the model as it is, every modifier kept, as a desktop whose keys are
// the model's own would.
inline constexpr MenuConventions model_as_is{.modifiers = same_modifiers};

}  // namespace tovrel::ui::testing
